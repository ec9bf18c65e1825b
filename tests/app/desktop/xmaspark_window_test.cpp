#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/MuteSetting.h"
#include "app/SaveNotice.h"
#include "engine/backend/desktop/Png.h"
#include "engine/core/Math.h"
#include "tests/app/desktop/PixelNear.h"
#include "tests/app/desktop/XmasparkDisplay.h"
#include "tests/support/SceneHarness.h"

namespace {

namespace fs = std::filesystem;
using desktop_test::XmasparkDisplay;

const fs::path kTests = fs::path(XP_SOURCE_DIR) / "tests/app/desktop";
const fs::path kGameScenes = harness::kShippedScenes;

struct Pixel {
    int x, y;
    engine::Color color;     // expected, unless a texture is named
    const char* scene = "";  // the game scene file (in scenes/) whose texture gives the colour
    const char* texture = "";
};

struct WindowRun {
    const char* name;
    std::string arguments;  // "@" stands for the run's folder, "$" for tests/app/desktop
    int status;
    std::vector<Pixel> pixels;  // in the screenshot @shot.png, when the run wrote one
    const char* error;          // part of the error output
};

// The colour of a texture declared in a game scene, so the checks follow the scenes' look.
std::optional<engine::Color> sceneColor(const std::string& scene, const std::string& texture) {
    std::ifstream in(kGameScenes / (scene + ".json"));
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    for (const auto& t : json["assets"]["textures"])
        if (t.value("name", "") == texture) {
            const auto c = t["color"];
            return engine::Color{c[0], c[1], c[2], c[3]};
        }
    return std::nullopt;
}

void PrintTo(const WindowRun& run, std::ostream* out) {
    *out << run.name;
}

class XmasparkWindow : public XmasparkDisplay, public ::testing::WithParamInterface<WindowRun> {};

TEST_P(XmasparkWindow, ShowsTheSceneAndSavesTheFrame) {
    const WindowRun& c = GetParam();
    std::string arguments = c.arguments;
    for (auto at = arguments.find_first_of("@$"); at != std::string::npos;
         at = arguments.find_first_of("@$"))
        arguments.replace(at, 1, (arguments[at] == '@' ? dir : kTests).string() + "/");
    std::string errors;
    ASSERT_EQ(run(arguments, errors), c.status) << errors;
    EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
    if (c.pixels.empty()) return;

    auto read = engine::desktop::readPng(dir / "shot.png");
    ASSERT_TRUE(std::holds_alternative<engine::gl::Image>(read)) << std::get<std::string>(read);
    const auto& shot = std::get<engine::gl::Image>(read);
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    for (const Pixel& p : c.pixels) {
        engine::Color want = p.color;
        if (*p.texture) {
            const auto found = sceneColor(p.scene, p.texture);
            ASSERT_TRUE(found) << "no texture " << p.texture << " in scenes/" << p.scene << ".json";
            want = *found;
        }
        EXPECT_TRUE(desktop_test::pixelNear(shot.pixel(p.x, p.y), want))
            << "at " << p.x << "," << p.y;
    }
}

// The test scene: a dark blue sky, a red box in the middle, a green play button at the top.
const std::vector<Pixel> kScene = {
    {640, 600, {0.2f, 0.3f, 0.6f, 1}}, {520, 12, {0, 0.8f, 0, 1}}, {700, 300, {0.66f, 0, 0, 1}}};

// Where the game's controls must be: the menu's play button (its face, and the triangle on it),
// the park's pause button (its face, and a bar on it), and the banner at the bottom.
const Pixel kBanner{960, 700, {0.16f, 0.42f, 0.86f, 1}};
const engine::Color kSymbol = engine::Color::white();

INSTANTIATE_TEST_SUITE_P(
    Runs, XmasparkWindow,
    ::testing::Values(
        WindowRun{"Played", "--scenes $scenes --screenshot @shot.png --after 0.5", 0, kScene, ""},
        WindowRun{"Scripted",
                  "--scenes $scenes --scenario $scenes/short.scenario --screenshot @shot.png "
                  "--after 0.25",
                  0, kScene, ""},
        WindowRun{
            "ScriptEndsFirst",
            "--scenes $scenes --scenario $scenes/short.scenario --screenshot @shot.png --after 2",
            1,
            {},
            "the run ended before 2 s; no screenshot taken"},
        WindowRun{"LaunchSceneBroken",
                  "--scenes $broken --screenshot @shot.png --after 0.5",
                  2,
                  {},
                  "broken.json: object \"Sled\", component \"Rocket\": no such component type"},
        WindowRun{"RecordFileUnwritable",
                  "--record /nonexistent/folder/play.scenario",
                  2,
                  {},
                  "--record: /nonexistent/folder/play.scenario cannot be written"},
        WindowRun{"NoRecordingOfAScenario",
                  "--scenario $scenes/short.scenario --record @play.scenario",
                  2,
                  {},
                  "--scenario excludes --record"},
        WindowRun{"NoScreenshotWhenHeadless",
                  "--headless --screenshot @shot.png",
                  2,
                  {},
                  "excludes --screenshot"},
        WindowRun{"GameLaunch",
                  "--screenshot @shot.png --after 1",
                  0,
                  {{40, 650, {}, "launch", "Splash"}},
                  ""},
        WindowRun{"GameMenu",
                  "--screenshot @shot.png --after 5",
                  0,
                  {{525, 12, {}, "menu", "PlayButton"},
                   {632, 43, kSymbol},
                   {1100, 320, {}, "menu", "ArrowRight"},
                   kBanner},
                  ""},
        WindowRun{"GamePark",
                  "--scenario $game/park.scenario --screenshot @shot.png --after 6",
                  0,
                  {{4, 4, {}, "park", "PauseButton"}, {33, 36, kSymbol}, kBanner},
                  ""},
        WindowRun{"GamePauseMenu",
                  "--scenario $game/pause.scenario --screenshot @shot.png --after 11",
                  0,
                  {{545, 185, {}, "park", "ResumeButton"},
                   {545, 290, {}, "park", "RestartButton"},
                   {545, 380, {}, "park", "HomeButton"}},
                  ""},
        WindowRun{"GameRewards",
                  "--scenario $game/rewards.scenario --screenshot @shot.png --after 6",
                  0,
                  {{330, 220, {}, "rewards", "Button"}, kBanner},
                  ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A save that fails (here on leaving the app) shows the player its notice for a few seconds
// over the game; the run still ends with its line and exit status 3.
TEST_F(XmasparkDisplay, AFailedSaveShowsItsNotice) {
    // A folder where a fresh install's first save writes its file before renaming it.
    fs::create_directories(dir / "data" / "settings.db.new");
    std::ofstream(dir / "away.scenario") << "focus off\nframes 2\nfocus on\nwait 1\n";
    std::string errors;
    ASSERT_EQ(run("--scenes " + (kTests / "scenes").string() + " --scenario " +
                      (dir / "away.scenario").string() + " --screenshot " +
                      (dir / "shot.png").string() + " --after 0.5",
                  errors),
              3)
        << errors;
    EXPECT_NE(errors.find("settings.db not saved ("), std::string::npos) << errors;
    auto read = engine::desktop::readPng(dir / "shot.png");
    ASSERT_TRUE(std::holds_alternative<engine::gl::Image>(read)) << std::get<std::string>(read);
    const auto& shot = std::get<engine::gl::Image>(read);
    EXPECT_TRUE(desktop_test::pixelNear(shot.pixel(264, 100), SaveNotice::kColour));
}

// A link out opens in the system's browser: SDL hands it to xdg-open, here a stand-in on PATH
// that writes down what it was given.
TEST_F(XmasparkDisplay, ALinkOutOpensInTheSystemsBrowser) {
    fs::create_directories(dir / "bin");
    const fs::path opener = dir / "bin" / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\necho \"$@\" >> '" + (dir / "opened.txt").string() + "'\n";
    fs::permissions(opener, fs::perms::owner_all);
    std::ofstream(dir / "link.scenario") << "wait 3.5\npress CrossPromoButton\nwait 0.5\n";
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", ((dir / "bin").string() + ":" + path).c_str(), 1);
    std::string errors;
    const int status = run("--scenario " + (dir / "link.scenario").string(), errors);
    setenv("PATH", path.c_str(), 1);
    ASSERT_EQ(status, 0) << errors;
    std::string opened;
    for (int i = 0; i < 50 && opened.empty(); ++i) {  // xdg-open runs on its own
        std::ifstream in(dir / "opened.txt");
        std::getline(in, opened);
        if (opened.empty()) usleep(100000);
    }
    EXPECT_TRUE(opened.starts_with("https://example.com/games/")) << opened;
}

// The window's sound, written to a file in game time: nothing on the launch screen, the menu's
// music, the park's, the ride's music over it; and silence all along when started muted (the
// park scenario, through the menu into the park), or when the last start left it muted (the
// small file beside the store). Dither keeps silence a little above 0.
using XmasparkSound = XmasparkDisplay;

TEST_F(XmasparkSound, TheRideIsHeardAndMutingSilencesEverything) {
    constexpr double kRate = 22050, kSilent = 5, kAudible = 1000;
    const struct {
        const char* scenario;
        bool muted;  // by --muted, or kept by the last start
        const char* kept;
        double seconds;
        std::vector<std::pair<double, double>> heard;  // from, to
    } cases[] = {
        // The menu from 3 s, the park from 9.5 s, the ride from 12.6 s to the end.
        {"santa", false, nullptr, 17.5, {{4, 9}, {10.5, 12.4}, {13, 17}}},
        {"park", true, nullptr, 6.5, {}},
        {"park", true, "muted\n", 6.5, {}},
        {"park", false, "sound\n", 6.5, {{4, 6}}},
    };
    for (const auto& c : cases) {
        const fs::path mix = dir / "mix.wav";
        fs::remove_all(dir / "data");
        if (c.kept) {
            fs::create_directories(dir / "data");
            std::ofstream(dir / "data" / MuteSetting::kFileName) << c.kept;
        }
        std::string errors;
        // A screenshot just before the end makes the window step as fast as it can, drawing only
        // that frame; the mix is rendered in game time all the same.
        ASSERT_EQ(
            run("--scenario " + (kTests / "game" / c.scenario).string() + ".scenario --sound-out " +
                    mix.string() + (c.muted && !c.kept ? " --muted" : "") + " --screenshot " +
                    (dir / "end.png").string() + " --after " + std::to_string(c.seconds - 0.1),
                errors),
            0)
            << errors;
        std::ifstream in(mix, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        ASSERT_GT(bytes.size(), 44u);
        ASSERT_EQ(std::string(bytes.data(), 4), "RIFF");
        const std::size_t count = (bytes.size() - 44) / 2;
        ASSERT_NEAR(static_cast<double>(count) / kRate, c.seconds, 0.2) << c.scenario;
        auto rms = [&](double from, double to) {
            double sum = 0;
            const auto a = static_cast<std::size_t>(from * kRate),
                       b = std::min(count, static_cast<std::size_t>(to * kRate));
            for (std::size_t i = a; i < b; ++i) {
                std::int16_t v;
                std::memcpy(&v, bytes.data() + 44 + 2 * i, 2);
                sum += static_cast<double>(v) * v;
            }
            return std::sqrt(sum / static_cast<double>(b - a));
        };
        EXPECT_LT(rms(0, 2.5), kSilent) << c.scenario << ": the launch screen plays nothing";
        if (c.muted) {
            EXPECT_LT(rms(0, c.seconds), kSilent) << c.scenario;
        }
        for (const auto& [from, to] : c.heard) EXPECT_GT(rms(from, to), kAudible) << from;
        if (c.muted || c.kept) continue;
        // The mix's budget (docs/desktop.md): the ride's music about -20 dBFS RMS, nothing
        // clipped, no peak above -3 dBFS, and no sample more than half of full scale from the one
        // before (the old roar and clicks jumped by nearly all of it).
        int peak = 0, jump = 0;
        std::int16_t before = 0;
        for (std::size_t i = 0; i < count; ++i) {
            std::int16_t v;
            std::memcpy(&v, bytes.data() + 44 + 2 * i, 2);
            peak = std::max(peak, std::abs(static_cast<int>(v)));
            if (i > 0) jump = std::max(jump, std::abs(v - before));
            before = v;
        }
        const double rideDb = 20 * std::log10(rms(13, 17) / 32768);
        EXPECT_NEAR(rideDb, -20, 3) << "the ride's music, dBFS RMS";
        EXPECT_LT(peak, 23197) << "the loudest sample, above -3 dBFS";
        EXPECT_LE(jump, 16384) << "the largest step between two samples";
    }
}

// How each scene looks, against the pictures kept in tests/app/desktop/looks (at a quarter of
// the window's size, each pixel the mean of 4 x 4): every channel of at least 99.5 % of the
// pixels within 16 steps. scripts/art/looks.sh writes the pictures anew when the art changes
// on purpose. On the offline and privacy screens the text stands out from the backdrop.
struct Look {
    const char* name;
    const char* scenario;  // in tests/app/desktop/looks, game/ (with its folder) or none
    double after;
    engine::Rect
        text{};  // where text must differ clearly from the backdrop (in pixels), if anywhere
    int width = 1280, height = 720;  // the window's size
    const char* extra = "";          // more of the command line
    // Rects (pixels) each holding a text that must read at 4.5:1 against what is behind it.
    std::vector<engine::Rect> readable = {};
};

void PrintTo(const Look& look, std::ostream* out) {
    *out << look.name;
}

// The gate asks before a link only when the ads are for children.
constexpr const char* kChildren = "--audience children";
// The gate's question, its four answers and Cancel at 1280 x 720.
const std::vector<engine::Rect> kGateTexts = {{282, 173, 717, 115}, {310, 331, 141, 101},
                                              {483, 331, 141, 101}, {656, 331, 141, 101},
                                              {829, 331, 141, 101}, {538, 468, 205, 101}};

class XmasparkLook : public XmasparkDisplay, public ::testing::WithParamInterface<Look> {};

// A 1280 x 720 frame is kept at a quarter of its size, others at about 320 pixels on their longer
// side (at least half their size).
int shrinkOf(const engine::gl::Image& shot) {
    return shot.width == 1280 && shot.height == 720
               ? 4
               : std::max(2, (std::max(shot.width, shot.height) + 160) / 320);
}

engine::gl::Image quarter(const engine::gl::Image& shot) {
    const int kShrink = shrinkOf(shot);
    engine::gl::Image out{shot.width / kShrink, shot.height / kShrink, {}};
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < kShrink; ++dy)
                    for (int dx = 0; dx < kShrink; ++dx)
                        sum += shot.pixel(x * kShrink + dx, y * kShrink + dy)[c];
                out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4 + c] =
                    static_cast<std::uint8_t>(sum / (kShrink * kShrink));
            }
    return out;
}

double luminance(const std::array<std::uint8_t, 4>& p) {
    double sum = 0;
    const double weight[3] = {0.2126, 0.7152, 0.0722};
    for (int c = 0; c < 3; ++c) {
        const double v = p[c] / 255.0;
        sum += weight[c] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return sum;
}

// How a text reads in its rect: what is behind it is the rect's commonest colour, the text its
// pixel farthest from that in luminance; the ratio of the two (1 to 21).
double textContrast(const engine::gl::Image& shot, const engine::Rect& r) {
    std::map<int, int> counts;
    std::map<int, std::array<std::uint8_t, 4>> sample;
    double lightest = 0, darkest = 1;
    for (int y = static_cast<int>(r.y); y < r.y + r.height; ++y)
        for (int x = static_cast<int>(r.x); x < r.x + r.width; ++x) {
            const auto p = shot.pixel(x, y);
            const int key = (p[0] >> 3) << 10 | (p[1] >> 3) << 5 | p[2] >> 3;
            ++counts[key];
            sample[key] = p;
            lightest = std::max(lightest, luminance(p));
            darkest = std::min(darkest, luminance(p));
        }
    if (counts.empty()) return 1;
    const auto back = std::max_element(counts.begin(), counts.end(),
                                       [](auto& a, auto& b) { return a.second < b.second; });
    const double behind = luminance(sample[back->first]);
    const double text = lightest - behind > behind - darkest ? lightest : darkest;
    return (std::max(text, behind) + 0.05) / (std::min(text, behind) + 0.05);
}

TEST_P(XmasparkLook, MatchesItsPicture) {
    const Look& look = GetParam();
    const fs::path shot = dir / "shot.png";
    std::string arguments = "--screenshot " + shot.string() + " --after " +
                            std::to_string(look.after) + " --size " + std::to_string(look.width) +
                            "x" + std::to_string(look.height) + " " + look.extra;
    if (*look.scenario) {
        const std::string file = look.scenario;
        arguments += " --scenario " + (file.find('/') != std::string::npos
                                           ? kTests / (file + ".scenario")
                                           : kTests / "looks" / (file + ".scenario"))
                                          .string();
    }
    std::string errors;
    ASSERT_EQ(run(arguments, errors), 0) << errors;
    auto read = engine::desktop::readPng(shot);
    ASSERT_TRUE(std::holds_alternative<engine::gl::Image>(read)) << std::get<std::string>(read);
    const auto& full = std::get<engine::gl::Image>(read);

    if (look.text.width > 0) {
        // The backdrop's colour at the rect's top left; text pixels far from it.
        const auto back = full.pixel(static_cast<int>(look.text.x), static_cast<int>(look.text.y));
        int far = 0;
        for (int y = static_cast<int>(look.text.y); y < look.text.y + look.text.height; ++y)
            for (int x = static_cast<int>(look.text.x); x < look.text.x + look.text.width; ++x) {
                const auto p = full.pixel(x, y);
                int d = 0;
                for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(p[c] - back[c]));
                far += d > 150 ? 1 : 0;
            }
        EXPECT_GT(far, 500) << "text pixels that stand out from the backdrop";
    }

    for (const engine::Rect& r : look.readable) {
        const double ratio = textContrast(full, r);
        EXPECT_GE(ratio, 4.5) << "the text at " << r.x << "," << r.y << " reads at " << ratio
                              << ":1";
    }

    const engine::gl::Image small = quarter(full);
    const fs::path picture = kTests / "looks" / (std::string(look.name) + ".png");
    if (std::getenv("XP_WRITE_LOOKS")) {
        ASSERT_FALSE(engine::desktop::writePng(picture, small));
        return;
    }
    auto kept = engine::desktop::readPng(picture);
    ASSERT_TRUE(std::holds_alternative<engine::gl::Image>(kept)) << std::get<std::string>(kept);
    const auto& want = std::get<engine::gl::Image>(kept);
    ASSERT_EQ(want.width, small.width);
    ASSERT_EQ(want.height, small.height);
    std::size_t off = 0;
    for (std::size_t i = 0; i < small.rgba.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            if (std::abs(small.rgba[i + c] - want.rgba[i + c]) > 16) {
                ++off;
                break;
            }
    const std::size_t pixels = small.rgba.size() / 4;
    EXPECT_LE(off, pixels / 200) << off << " of " << pixels << " pixels differ from " << picture
                                 << " (scripts/art/looks.sh writes it anew)";
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, XmasparkLook,
    ::testing::Values(
        Look{"launch", "", 1},
        Look{"offline",
             "offline",
             4.5,
             {300, 260, 680, 160},
             1280,
             720,
             "",
             {{192, 252, 896, 86}, {192, 360, 896, 58}}},
        Look{"menu_child1", "", 5}, Look{"menu_child2", "child2", 3.9},
        Look{"menu_child3", "child3", 4.2}, Look{"menu_child4", "child4", 4.5},
        Look{"privacy",
             "privacy",
             4.4,
             {120, 60, 1040, 300},
             1280,
             720,
             "",
             {{128, 72, 1024, 72}, {128, 180, 1024, 288}, {538, 533, 205, 58}}},
        Look{"park", "game/park", 6}, Look{"buy_dialog", "buy", 7.4},
        Look{"santa_ride", "game/santa", 15},
        Look{"pause_menu",
             "game/pause",
             11,
             {},
             1280,
             720,
             "",
             {{512, 72, 294, 94}, {538, 180, 230, 72}, {538, 281, 230, 72}, {538, 374, 230, 79}}},
        Look{"rewards", "game/rewards", 6},
        Look{"gate", "gate", 6.1, {}, 1280, 720, kChildren, kGateTexts},
        // The menu, the park, the buy dialog and the gate on a phone held upright
        // and sideways, and at 4K.
        Look{"menu_390x844", "", 5, {}, 390, 844}, Look{"menu_844x390", "", 5, {}, 844, 390},
        Look{"menu_3840x2160", "", 5, {}, 3840, 2160},
        Look{"park_390x844", "game/park", 6, {}, 390, 844},
        Look{"park_844x390", "game/park", 6, {}, 844, 390},
        Look{"park_3840x2160", "game/park", 6, {}, 3840, 2160},
        Look{"buy_dialog_390x844", "buy", 7.4, {}, 390, 844},
        Look{"buy_dialog_844x390", "buy", 7.4, {}, 844, 390},
        Look{"buy_dialog_3840x2160", "buy", 7.4, {}, 3840, 2160},
        Look{"gate_390x844", "gate", 6.1, {}, 390, 844, kChildren},
        Look{"gate_844x390", "gate", 6.1, {}, 844, 390, kChildren},
        Look{"gate_3840x2160", "gate", 6.1, {}, 3840, 2160, kChildren}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
