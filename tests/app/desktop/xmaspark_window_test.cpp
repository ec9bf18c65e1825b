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
#include <variant>
#include <vector>

#include "engine/backend/desktop/Image.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScenes = fs::path(XP_SOURCE_DIR) / "tests/app/desktop/scenes";

struct Pixel {
    int x, y;
    int r, g, b;
};

struct WindowRun {
    const char* name;
    std::string arguments;  // after --scenes and --data
    int status;
    std::vector<Pixel> pixels;  // in the screenshot, when the run wrote one
    const char* error;          // part of the error output
};

void PrintTo(const WindowRun& run, std::ostream* out) {
    *out << run.name;
}

// xmaspark in a real window on a virtual X display of its own, as a person would start it.
class XmasparkWindow : public ::testing::TestWithParam<WindowRun> {
  protected:
    // One display for the suite. Xvfb names it once it is ready to take windows, which also
    // keeps parallel test programs from picking the same display.
    static void SetUpTestSuite() {
        const fs::path named =
            fs::temp_directory_path() / ("xp_display_" + std::to_string(::getpid()));
        const std::string start = "Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>" +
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
        fs::remove(named);
        ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    }
    static void TearDownTestSuite() {
        if (server > 0) ::kill(server, SIGTERM);
    }

    void SetUp() override {
        ASSERT_FALSE(display.empty());
        dir = fs::temp_directory_path() / ("xp_window_" + std::to_string(::getpid()) + "_" +
                                           std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int run(const std::string& arguments, std::string& errors) {
        const fs::path log = dir / "stderr.txt";
        const std::string command = "DISPLAY=:" + display +
                                    " SDL_VIDEODRIVER=x11 " XP_EXE " --scenes " + kScenes.string() +
                                    " --data " + (dir / "data").string() + " " + arguments +
                                    " >/dev/null 2>" + log.string();
        const int raw = std::system(command.c_str());
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        errors = text.str();
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    static inline int server = 0;
    static inline std::string display;
    fs::path dir;
};

TEST_P(XmasparkWindow, ShowsTheSceneAndSavesTheFrame) {
    const WindowRun& c = GetParam();
    std::string arguments = c.arguments;
    for (auto at = arguments.find("@"); at != std::string::npos; at = arguments.find("@"))
        arguments.replace(at, 1, dir.string() + "/");
    std::string errors;
    ASSERT_EQ(run(arguments, errors), c.status) << errors;
    EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
    if (c.pixels.empty()) return;

    auto read = engine::desktop::readPng(dir / "shot.png");
    ASSERT_TRUE(std::holds_alternative<engine::desktop::Image>(read))
        << std::get<std::string>(read);
    const auto& shot = std::get<engine::desktop::Image>(read);
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    for (const Pixel& p : c.pixels) {
        const auto got = shot.pixel(p.x, p.y);
        EXPECT_NEAR(got[0], p.r, 12) << "at " << p.x << "," << p.y;
        EXPECT_NEAR(got[1], p.g, 12) << "at " << p.x << "," << p.y;
        EXPECT_NEAR(got[2], p.b, 12) << "at " << p.x << "," << p.y;
    }
}

// The test scene: a dark blue sky, a red box in the middle, a green play button at the top.
const std::vector<Pixel> kScene = {
    {640, 600, 51, 77, 153}, {520, 12, 0, 204, 0}, {700, 300, 169, 0, 0}};

INSTANTIATE_TEST_SUITE_P(
    Runs, XmasparkWindow,
    ::testing::Values(WindowRun{"Played", "--screenshot @shot.png --after 0.5", 0, kScene, ""},
                      WindowRun{"Scripted",
                                "--scenario " + (kScenes / "short.scenario").string() +
                                    " --screenshot @shot.png --after 0.25",
                                0, kScene, ""},
                      WindowRun{"ScriptEndsFirst",
                                "--scenario " + (kScenes / "short.scenario").string() +
                                    " --screenshot @shot.png --after 2",
                                1,
                                {},
                                "the run ended before 2 s; no screenshot taken"},
                      WindowRun{"NoScreenshotWhenHeadless",
                                "--headless --screenshot @shot.png",
                                108,
                                {},
                                "excludes --screenshot"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
