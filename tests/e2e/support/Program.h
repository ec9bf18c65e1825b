#pragma once

// Runs the real game (xmaspark-headless), as a maker or CI would, for the end-to-end tests.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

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
