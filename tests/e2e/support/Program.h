#pragma once

// Runs the real game (xmaspark-headless), as a maker or CI would, for the end-to-end tests.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

struct Result {
    int status = -1;
    std::string output;  // standard output and error together
};

inline Result shell(const std::string& command) {
    Result r;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    while (std::size_t n = fread(buf.data(), 1, buf.size(), pipe)) r.output.append(buf.data(), n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

inline Result run(const std::string& args) {
    return shell(std::string(XP_EXE) + " " + args);
}

// The game started with `args`, running on while a test acts on it; its standard output and
// error come through a pipe.
class Running {
  public:
    explicit Running(std::vector<std::string> args) {
        args.insert(args.begin(), XP_EXE);
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            dup2(out[1], 2);
            ::close(out[0]);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(XP_EXE, argv.data());
            _exit(127);
        }
        ::close(out[1]);
        out_ = out[0];
    }
    ~Running() {
        if (pid_ > 0 && status_ == -2) finish(SIGKILL);
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

    // Reads until `text` has come, or the output ends; whether it came.
    bool waitFor(const std::string& text) {
        while (output_.find(text) == std::string::npos)
            if (!readSome()) return false;
        return true;
    }
    // Sends `signal`, reads to the end and waits for the game: its exit status, -1 when the
    // signal ended it.
    int finish(int signal) {
        ::kill(pid_, signal);
        while (readSome()) {
        }
        ::close(out_);
        int raw = 0;
        waitpid(pid_, &raw, 0);
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return status_;
    }
    const std::string& output() const { return output_; }

  private:
    bool readSome() {
        char buffer[4096];
        const ssize_t n = read(out_, buffer, sizeof buffer);
        if (n <= 0) return false;
        output_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }
    pid_t pid_ = -1;
    int out_ = -1;
    int status_ = -2;  // not finished
    std::string output_;
};

class DataFolder {
  public:
    DataFolder() {
        char tmpl[] = "/tmp/xmaspark-e2e-XXXXXX";
        path_ = mkdtemp(tmpl);
    }
    ~DataFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

inline std::string scenario(const std::string& name) {
    return std::string(XP_SOURCE_DIR) + "/scenarios/" + name + ".scenario";
}

}  // namespace e2e
