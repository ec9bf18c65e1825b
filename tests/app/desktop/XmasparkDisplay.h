#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace desktop_test {

// xmaspark in a real window on a virtual X display of its own, as a person would start it.
class XmasparkDisplay : public ::testing::Test {
  protected:
    // One display for the suite. Xvfb names it once it is ready to take windows, which also
    // keeps parallel test programs from picking the same display.
    static void SetUpTestSuite() {
        const std::filesystem::path named =
            std::filesystem::temp_directory_path() / ("xp_display_" + std::to_string(::getpid()));
        const std::string start = "Xvfb -displayfd 3 -screen 0 3840x2160x24 -nolisten tcp 3>" +
                                  named.string() + " >/dev/null 2>&1 & echo $!";
        FILE* shell = ::popen(start.c_str(), "r");
        ASSERT_NE(shell, nullptr);
        ASSERT_EQ(std::fscanf(shell, "%d", &server), 1);
        ::pclose(shell);
        for (int tries = 0; tries < 200 && display.empty(); ++tries) {  // ten seconds at most
            std::ifstream in(named);
            std::getline(in, display);
            if (display.empty()) ::usleep(50'000);
        }
        std::filesystem::remove(named);
        ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    }
    // Each suite of this fixture starts its own display and stops it.
    static void TearDownTestSuite() {
        if (server > 0) ::kill(server, SIGTERM);
        server = 0;
        display.clear();
    }

    void SetUp() override {
        ASSERT_FALSE(display.empty());
        dir = std::filesystem::temp_directory_path() /
              ("xp_window_" + std::to_string(::getpid()) + "_" +
               std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    int run(const std::string& arguments, std::string& errors) {
        const std::filesystem::path log = dir / "stderr.txt";
        const std::string command =
            "DISPLAY=:" + display + " SDL_VIDEODRIVER=x11 " XP_EXE " --data " +
            (dir / "data").string() + " " + arguments + " >/dev/null 2>" + log.string();
        const int raw = std::system(command.c_str());
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        errors = text.str();
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    static inline int server = 0;
    static inline std::string display;
    std::filesystem::path dir;
};

}  // namespace desktop_test
