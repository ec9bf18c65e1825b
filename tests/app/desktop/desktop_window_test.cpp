/*
 * Runs the desktop backend with an engine and checks both directions: what it draws, by reading
 * pixels back from a screenshot file, and what it passes on from SDL, by pushing events into SDL's
 * queue. Screenshot tests name a file in the options and let the backend run until it is written;
 * input tests go frame by frame instead. All of them share the fixture's engine, which already
 * holds a green pause button in the top left corner, and open the window on it themselves.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <variant>

#include "ads/mediation/AdAudience.h"
#include "ads/mediation/NativeAddCross.h"
#include "ads/mediation/ParentalGate.h"
#include "app/AdOverlay.h"
#include "engine/backend/desktop/Desktop.h"
#include "engine/backend/desktop/Png.h"
#include "engine/core/Engine.h"
#include "engine/gui/Ui.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/media/Mesh.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "sdk/sim/Simulator.h"
#include "tests/app/desktop/PixelNear.h"

namespace {

using desktop_test::pixelNear;
using engine::Color;
using engine::desktop::Desktop;
using engine::desktop::DesktopOptions;
using engine::gl::Image;

constexpr double kStep = 1.0 / 60.0;

// The park's pause button: a GUI button at the top left.
struct PauseButton : engine::Component {
    std::shared_ptr<const engine::Style> style;
    int clicks = 0;
    void onGui(engine::Gui& g) override {
        // The size follows the screen: at 1280 by 720 the button is 89.6 by 72 pixels, which the
        // pixel and press positions in the tests rely on.
        if (g.button({0, 0, 0.07f * g.screenWidth(), 0.1f * g.screenHeight()}, "", style.get()))
            ++clicks;
    }
};

struct Pictures : engine::Component {
    std::vector<engine::TexturePtr> textures;
    void onGui(engine::Gui& g) override {
        // Picture 0 spans 200 to 300 across and picture 1 spans 400 to 500, so their centres are
        // at 250 and 450.
        for (std::size_t i = 0; i < textures.size(); ++i)
            g.texture({200.0f * static_cast<float>(i + 1), 200, 100, 100}, textures[i]);
    }
};

struct TapCount : engine::Component {
    int taps = 0;
    void onTap() override { ++taps; }
};

struct FocusLog : engine::Component {
    // Keeps the order as well as the values, so that a doubled or missing message shows.
    std::vector<bool> seen;
    void onFocus(bool focus) override { seen.push_back(focus); }
};

class DesktopTest : public ::testing::Test {
  protected:
    // The tests need no display: SDL draws off screen unless told otherwise.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 0); }

    void SetUp() override {
        // The process id and the test's name keep tests that run side by side out of each other's
        // folder.
        dir = std::filesystem::temp_directory_path() /
              ("xp_desktop_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        auto style = std::make_shared<engine::Style>();
        style->name = "PauseButton";
        style->symbol = engine::Symbol::Pause;
        style->background =
            std::make_shared<engine::Texture>(engine::Texture{"PauseFace", kGreen, ""});
        pause = &e.createObject("Gui").add<PauseButton>();
        pause->style = style;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Gives null, with the failure recorded, when the window cannot be opened, so a test asserts
    // the result before using it.
    std::unique_ptr<Desktop> open(DesktopOptions options = {}) {
        auto desktop = std::make_unique<Desktop>(e, std::move(options));
        auto error = desktop->open();
        // The message is read only when the expectation fails, because GoogleTest skips the
        // streamed part of a check that passes; on success there is no error to dereference.
        EXPECT_FALSE(error) << *error;
        return error ? nullptr : std::move(desktop);
    }

    // A camera looking at a red box, a yellow panel on a canvas, a title text.
    void buildPark() {
        auto& eye = e.createObject("Camera");
        // The camera looks level at the box's centre, which therefore lands in the middle of the
        // picture: 640, 360 at 1280 by 720.
        eye.setWorldPosition({0, 1, -6});
        eye.add<engine::Camera>();
        eye.lookAt({0, 1, 0});
        auto& box = e.createObject("Box");
        box.setWorldPosition({0, 1, 0});
        box.setLocalScale({2, 2, 2});
        box.add<engine::Mesh>().color = {1, 0, 0, 1};
        auto& canvas = e.createObject("Canvas");
        canvas.add<engine::Canvas>();
        auto& panel = e.createObject("Panel", &canvas).add<engine::UiImage>();
        // Runs from 0.8 to 0.95 both ways, so its centre is at 0.875 of the screen: 1120, 630 at
        // 1280 by 720.
        panel.x = 0.8f, panel.y = 0.8f, panel.width = 0.15f, panel.height = 0.15f;
        panel.color = {1, 1, 0, 1};
        auto& title = e.createObject("Title", &canvas).add<engine::UiText>();
        // At 1280 by 720 this covers 768 to 1152 across and 36 to 108 down, the area that the
        // screenshot test searches for letters.
        title.x = 0.6f, title.y = 0.05f, title.width = 0.3f, title.height = 0.1f;
        title.text = "Christmas Park";
        title.fontSize = 32;
    }

    // The file must be the one named in the options the desktop was opened with. A failed run or
    // read is recorded without ending the test, which gets a default-built image when there is
    // nothing to read.
    Image screenshot(Desktop& desktop, const std::filesystem::path& file) {
        EXPECT_EQ(desktop.run(), 0);
        auto read = engine::desktop::readPng(file);
        if (auto* error = std::get_if<std::string>(&read)) ADD_FAILURE() << *error;
        return std::holds_alternative<Image>(read) ? std::get<Image>(read) : Image{};
    }

    // Works on its own copy of the event, so a caller can change its event and push it again. The
    // ASSERT leaves only this helper, not the test that called it.
    void push(SDL_Event event, std::uint32_t window) {
        event.window.windowID = window;  // the same place in every window-bound event
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // The two data values are the new width and height for a size change; focus events leave them
    // at zero.
    void pushWindow(std::uint32_t window, SDL_WindowEventID what, int data1 = 0, int data2 = 0) {
        SDL_Event ev{};
        ev.type = SDL_WINDOWEVENT;
        ev.window.event = what;
        ev.window.data1 = data1, ev.window.data2 = data2;
        push(ev, window);
    }
    // Reads the events into the engine, which takes them in the next frame.
    void frame(Desktop& desktop) {
        desktop.present();
        // Stepping comes second: the other way round, the engine would run this frame without the
        // events just pushed.
        e.step(kStep);
    }

    static constexpr Color kGreen{0, 0.8f, 0, 1};
    // Tests keep the desktop, the simulator and the overlay as locals built on this engine, so
    // those are gone before the fixture destroys it.
    engine::Engine e;
    // Belongs to its object in the engine; this is only a way to reach it.
    PauseButton* pause = nullptr;
    std::filesystem::path dir;
};

TEST_F(DesktopTest, ScreenshotShowsTheParkTheGuiTheCanvasAndTheBanner) {
    buildPark();
    sdk::sim::Simulator sim(e, {}, sdk::sim::Profile::manual(), 1);
    // Half the width and a tenth of the height at the bottom centre: 320 to 960 across and 648 to
    // 720 down at 1280 by 720. The badge is read 3 pixels in and 4 down from that corner.
    sim.placeBanner(sdk::sim::Simulator::newBannerId(),
                    {{sdk::sim::Network::AdMob, sdk::sim::Anchor::Bottom,
                      sdk::sim::bannerRect(sdk::sim::Anchor::Bottom, 0.5f, 0.1f), "unit", true},
                     {}});
    AdOverlay ads(e, sim, sdk::sim::Profile::manual());
    DesktopOptions options;
    options.screenshot = dir / "park.png";
    options.screenshotAfter = 0.1;
    auto desktop = open(options);
    ASSERT_TRUE(desktop);
    // The painter holds a reference to ads, which is declared before the desktop and so outlives
    // it.
    desktop->setOverlayPainter([&](engine::gl::Painter& p) { ads.paint(p); });

    const Image shot = screenshot(*desktop, options.screenshot);
    // No size was asked for, so this is the default one, and every position below is worked out
    // for it.
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    // The park's camera keeps its default background, so a fresh Camera gives the colour to
    // expect.
    EXPECT_TRUE(pixelNear(shot.pixel(640, 72), engine::Camera().background)) << "the sky";
    const auto box = shot.pixel(640, 360);
    // Lighting changes the shade, so the check is for clearly red rather than for an exact colour.
    // The bytes widen to int before they are added, so the sum cannot wrap round.
    EXPECT_GT(box[0], 120) << "the lit red box";
    EXPECT_LT(box[1] + box[2], 40);
    // The pause button: its style's colour at the edge and between its two bars, a bar in white.
    EXPECT_TRUE(pixelNear(shot.pixel(4, 4), kGreen));
    // The middle of the button, 89.6 / 2 by 72 / 2, falls in the gap between the bars; 12 pixels
    // to the left is a bar.
    EXPECT_TRUE(pixelNear(shot.pixel(45, 36), kGreen));
    EXPECT_TRUE(pixelNear(shot.pixel(33, 36), Color::white()));
    EXPECT_TRUE(pixelNear(shot.pixel(1120, 630), {1, 1, 0, 1})) << "the canvas panel";
    int bright = 0;
    // Smoothed letter edges vary, so nearly white pixels are counted instead of comparing single
    // ones.
    for (int y = 36; y < 108; ++y)
        for (int x = 768; x < 1152; ++x)
            bright += shot.pixel(x, y)[1] > 240 && shot.pixel(x, y)[2] > 240;
    EXPECT_GT(bright, 50) << "the title's letters";
    // The banner, bottom centre: the test badge on its left, the network's colour beyond.
    EXPECT_TRUE(pixelNear(shot.pixel(323, 652), {1.0f, 0.84f, 0.2f, 1}));
    EXPECT_TRUE(pixelNear(shot.pixel(921, 700), {0.16f, 0.42f, 0.86f, 1}));
}

// Buttons side by side read alike: each label at the size the tightest of the row fits ("Never"
// in the rate-us row on a phone held upright), the same height on screen.
TEST_F(DesktopTest, LabelsInOneRowOfButtonsAreTheSameSize) {
    auto& canvas = e.createObject("Row");
    canvas.add<engine::Canvas>();
    const char* labels[] = {"Rate", "Later", "Never"};
    // The buttons start 0.125 apart and are 0.11 wide, which leaves a gap of about 6 pixels on a
    // screen 390 wide.
    const float xs[] = {0.32f, 0.445f, 0.57f};
    for (int i = 0; i < 3; ++i) {
        auto& b = e.createObject(labels[i], &canvas).add<engine::UiButton>();
        b.x = xs[i], b.y = 0.5f, b.width = 0.11f, b.height = 0.08f;
        b.label = labels[i];
    }
    DesktopOptions options;
    // Each button is then about 43 pixels wide and 67 high, so it is the width that is tight for a
    // label.
    options.width = 390, options.height = 844;
    options.screenshot = dir / "row.png";
    options.screenshotAfter = 0.1;
    auto desktop = open(options);
    ASSERT_TRUE(desktop);
    const Image shot = screenshot(*desktop, options.screenshot);
    // The rows holding a letter's white within each button.
    std::vector<int> tall;
    for (const float x : xs) {
        // Start values that the first matching pixel replaces. Without a match the height comes
        // out as -1 - 844 = -845.
        int top = shot.height, bottom = -1;
        // Three pixels are cut off each side to keep the button's edges out: the first button is
        // searched from 127 up to, but not including, 164.
        const int x0 = static_cast<int>(x * 390) + 3, x1 = static_cast<int>((x + 0.11f) * 390) - 3;
        for (int y = static_cast<int>(0.47f * 844); y < static_cast<int>(0.61f * 844); ++y)
            for (int px = x0; px < x1; ++px)
                if (shot.pixel(px, y)[0] > 200 && shot.pixel(px, y)[2] > 200 &&
                    std::abs(shot.pixel(px, y)[0] - shot.pixel(px, y)[2]) < 20 &&
                    y > 0.5f * 844 + 4 && y < 0.58f * 844 - 4)
                    top = std::min(top, y), bottom = std::max(bottom, y);
        tall.push_back(bottom - top);
    }
    // Shows that letters were found at all; three buttons without any would also have equal
    // heights.
    EXPECT_GT(tall[0], 4);
    EXPECT_EQ(tall[0], tall[1]);
    EXPECT_EQ(tall[1], tall[2]);
}

TEST_F(DesktopTest, FullScreenVeilDarkensTheGuiToo) {
    // No position or size is set: the image covers the screen by default.
    auto& veil = e.createObject("Fade").add<engine::UiImage>();
    veil.color = {0, 0, 0, 0.5f};
    DesktopOptions options;
    options.screenshot = dir / "veil.png";
    auto desktop = open(options);
    ASSERT_TRUE(desktop);
    const Image shot = screenshot(*desktop, options.screenshot);
    ASSERT_GT(shot.width, 4);
    // This pixel lies on the pause button: green 0.8 under half-transparent black gives 0.8 * 0.5
    // = 0.4.
    EXPECT_TRUE(pixelNear(shot.pixel(4, 4), {0, 0.4f, 0, 1}));
}

TEST_F(DesktopTest, ImageFilesAreDrawnFromTheAssetsFolderAndMissingOnesInTheirColour) {
    Image magenta{2, 2, {}};
    // Four pixels 255, 0, 255, 255 (set in place: growing an empty vector from a brace list trips
    // GCC 12's -Wstringop-overflow at -O3).
    magenta.rgba.assign(16, 255);
    // With four bytes a pixel, indexes 1, 5, 9 and 13 are the green ones.
    for (int i = 1; i < 16; i += 4) magenta.rgba[i] = 0;
    ASSERT_FALSE(engine::desktop::writePng(dir / "gift.png", magenta));
    auto& pictures = e.createObject("Pictures").add<Pictures>();
    // The first texture's own colour is white, so magenta on screen can only have come from the
    // file. The second names a file that was never written and must show its cyan.
    pictures.textures = {
        std::make_shared<engine::Texture>(engine::Texture{"Gift", Color::white(), "gift.png"}),
        std::make_shared<engine::Texture>(engine::Texture{"Lost", {0, 1, 1, 1}, "lost.png"})};
    DesktopOptions options;
    options.assets = dir;
    options.screenshot = dir / "pictures.png";
    auto desktop = open(options);
    ASSERT_TRUE(desktop);
    testing::internal::CaptureStderr();
    const Image shot = screenshot(*desktop, options.screenshot);
    // Taken before the assertions, so that a failing one does not leave stderr captured.
    const std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_GT(shot.width, 500);
    EXPECT_TRUE(pixelNear(shot.pixel(250, 250), {1, 0, 1, 1}));
    EXPECT_TRUE(pixelNear(shot.pixel(450, 250), {0, 1, 1, 1}));
    EXPECT_NE(errors.find("texture \"Lost\": " + (dir / "lost.png").string() + ": no such file"),
              std::string::npos)
        << errors;
}

TEST_F(DesktopTest, UnwritableScreenshotFailsTheRun) {
    DesktopOptions options;
    // The folder "missing" is never created, so the file cannot be opened for writing.
    options.screenshot = dir / "missing" / "shot.png";
    auto desktop = open(options);
    ASSERT_TRUE(desktop);
    testing::internal::CaptureStderr();
    // Calls run itself, because the screenshot helper expects it to return 0.
    EXPECT_EQ(desktop->run(), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot write the screenshot"),
              std::string::npos);
}

TEST_F(DesktopTest, WindowFocusLossAndGainReachTheGame) {
    auto& log = e.createObject("Listener").add<FocusLog>();
    auto desktop = open();
    ASSERT_TRUE(desktop);
    frame(*desktop);
    // Drops whatever focus messages opening the window and the first frame brought, so that only
    // the two pushed below are compared.
    log.seen.clear();

    pushWindow(desktop->windowId(), SDL_WINDOWEVENT_FOCUS_LOST);
    frame(*desktop);
    EXPECT_FALSE(e.app().hasFocus());
    pushWindow(desktop->windowId(), SDL_WINDOWEVENT_FOCUS_GAINED);
    frame(*desktop);
    EXPECT_TRUE(e.app().hasFocus());
    EXPECT_EQ(log.seen, (std::vector<bool>{false, true}));
}

TEST_F(DesktopTest, ResizeBecomesTheScreenSize) {
    auto desktop = open();
    ASSERT_TRUE(desktop);
    pushWindow(desktop->windowId(), SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600);
    frame(*desktop);
    EXPECT_EQ(e.screenWidth(), 800);
    EXPECT_EQ(e.screenHeight(), 600);
    // A fatal check, since front() on an empty list is undefined.
    ASSERT_FALSE(e.gui().drawList().empty());
    // The pause button is the only thing drawing here, so it is first in the list. Its width of 56
    // pixels shows that the GUI was laid out at the new size within the same frame.
    EXPECT_FLOAT_EQ(e.gui().drawList().front().rect.width, 0.07f * 800);
}

// Each way a person presses the pause button, mouse and touch; Escape is the back key.
TEST_F(DesktopTest, MouseAndTouchPressThePauseButtonAndEscapeIsTheBackKey) {
    auto desktop = open();
    ASSERT_TRUE(desktop);
    const std::uint32_t id = desktop->windowId();
    auto mouse = [&](Uint32 type) {
        SDL_Event ev{};
        ev.type = type;
        ev.button.button = SDL_BUTTON_LEFT;
        // Mouse positions are in pixels, and this one is well inside the 89.6 by 72 button.
        ev.button.x = 40, ev.button.y = 30;
        push(ev, id);
    };
    auto finger = [&](Uint32 type, float x, float y, SDL_FingerID which) {
        SDL_Event ev{};
        ev.type = type;
        // Finger positions are fractions of the window: 0.03 and 0.04 are about 38 and 29 pixels,
        // on the same button.
        ev.tfinger.x = x, ev.tfinger.y = y, ev.tfinger.fingerId = which;
        push(ev, id);
    };
    auto key = [&](Uint32 type, SDL_Keycode sym, SDL_Scancode code) {
        SDL_Event ev{};
        ev.type = type;
        ev.key.keysym.sym = sym;
        ev.key.keysym.scancode = code;
        push(ev, id);
    };

    frame(*desktop);  // the pause button is on screen: presses go to what was drawn
    // Press and release arrive within one frame and still have to count as one click.
    mouse(SDL_MOUSEBUTTONDOWN), mouse(SDL_MOUSEBUTTONUP);
    frame(*desktop);
    EXPECT_EQ(pause->clicks, 1) << "mouse";
    finger(SDL_FINGERDOWN, 0.03f, 0.04f, 1), finger(SDL_FINGERUP, 0.03f, 0.04f, 1);
    frame(*desktop);
    EXPECT_EQ(pause->clicks, 2) << "touch";
    key(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    frame(*desktop);
    EXPECT_TRUE(e.input().backPressed());
    EXPECT_EQ(pause->clicks, 2) << "the game decides what back does";

    // On a screen with a way back of its own (the privacy screen's Done), Escape presses it.
    auto& canvas = e.createObject("Privacy");
    canvas.add<engine::Canvas>();
    auto& done = e.createObject("Done", &canvas).add<engine::UiButton>();
    // Marks the button that the back key presses.
    done.back = true;
    // The button finds its action by name: the target object, a component on it and an operation.
    // Here the target is the button's own object, so a playing chime proves the press.
    done.component = "AudioSource", done.operation = "Play", done.targetName = "Done";
    const auto& chime = done.object().add<engine::AudioSource>();
    frame(*desktop);
    key(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    frame(*desktop);
    EXPECT_TRUE(chime.playing());
    // The button used up the key, so the game must not act on it as well.
    EXPECT_FALSE(e.input().backPressed());
}

// As a person clicks: the release comes frames after the press, on a canvas button and on a
// tappable object, with the mouse and with a finger.
TEST_F(DesktopTest, AClickSpreadOverFramesPressesCanvasButtonsAndObjects) {
    buildPark();  // the red box straight ahead
    auto& box = e.find("Box")->add<TapCount>();
    e.find("Box")->add<engine::Collider>();
    auto& button = e.createObject("Chime", e.find("Canvas")).add<engine::UiButton>();
    // The same rectangle as the yellow panel from buildPark, which must not keep the press from
    // the button.
    button.x = 0.8f, button.y = 0.8f, button.width = 0.15f, button.height = 0.15f;
    button.component = "AudioSource", button.operation = "Play", button.targetName = "Chime";
    auto& chime = button.object().add<engine::AudioSource>();
    auto desktop = open();
    ASSERT_TRUE(desktop);
    const std::uint32_t id = desktop->windowId();
    auto mouse = [&](Uint32 type, int x, int y) {
        SDL_Event ev{};
        ev.type = type;
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.x = x, ev.button.y = y;
        push(ev, id);
    };
    auto finger = [&](Uint32 type, float x, float y) {
        SDL_Event ev{};
        ev.type = type;
        ev.tfinger.x = x, ev.tfinger.y = y, ev.tfinger.fingerId = 4;
        push(ev, id);
    };
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) frame(*desktop);
    };

    // The commas run these steps from left to right. The release comes six frames later and 2
    // pixels away in each direction, and still counts as a click.
    mouse(SDL_MOUSEBUTTONDOWN, 1120, 630), frames(6), mouse(SDL_MOUSEBUTTONUP, 1122, 632),
        frames(1);
    EXPECT_TRUE(chime.playing()) << "the canvas button, by mouse";
    // Silences the chime, so that the next check can pass only through the touch.
    chime.stop();
    finger(SDL_FINGERDOWN, 0.87f, 0.87f), frames(6), finger(SDL_FINGERUP, 0.87f, 0.87f), frames(1);
    EXPECT_TRUE(chime.playing()) << "the canvas button, by touch";
    // The middle of the screen, where the camera has the box.
    mouse(SDL_MOUSEBUTTONDOWN, 640, 360), frames(6), mouse(SDL_MOUSEBUTTONUP, 640, 360), frames(1);
    finger(SDL_FINGERDOWN, 0.5f, 0.5f), frames(6), finger(SDL_FINGERUP, 0.5f, 0.5f), frames(1);
    EXPECT_EQ(box.taps, 2) << "the box, by mouse and by touch";
}

// With the children's audience a button that opens the parental gate lies under its answers
// (the rate-us dialog's "Rate"): a finger held on it and lifted there opens the gate and leaves
// it up, unanswered.
TEST_F(DesktopTest, AHeldTapThatOpensTheParentalGateDoesNotAnswerIt) {
    // Set before any tap, as this choice is what puts the gate in front of the link.
    e.runState<ads::AudienceChoice>().audience = ads::Audience::Children;
    auto& panel = e.createObject("Panel").add<ads::NativeAddCross>();
    panel.AllSprites = {nullptr};
    panel.AllURL = {"https://example.com/store-page"};
    auto& rate = e.createObject("Rate").add<engine::UiButton>();
    rate.x = 0.2f, rate.y = 0.4f, rate.width = 0.6f, rate.height = 0.25f;  // under every answer
    rate.component = "NativeAddCross", rate.operation = "OpenURL", rate.targetName = "Panel";
    auto desktop = open();
    ASSERT_TRUE(desktop);
    const std::uint32_t id = desktop->windowId();
    for (const float x : {0.3f, 0.38f, 0.52f, 0.65f}) {  // over each answer in turn
        SCOPED_TRACE(x);
        SDL_Event ev{};
        ev.type = SDL_FINGERDOWN;
        ev.tfinger.fingerId = 2;
        ev.tfinger.x = x, ev.tfinger.y = 0.54f;
        push(ev, id);
        for (int i = 0; i < 6; ++i) frame(*desktop);
        // Only the type changes, so the same finger lifts exactly where it went down.
        ev.type = SDL_FINGERUP;
        push(ev, id);
        // Extra frames after the lift give a wrongly taken answer time to show.
        for (int i = 0; i < 3; ++i) frame(*desktop);
        // A missing gate would mean that the tap never opened it or that the lift answered it; an
        // opened address would mean that the lift passed it.
        ads::ParentalGate* gate = ads::openParentalGate(e);
        ASSERT_NE(gate, nullptr) << (e.log().lines().empty() ? "" : e.log().lines().back());
        EXPECT_TRUE(e.app().openedUrls().empty());
        gate->fail();  // closed for the next round
        // Lets the closing take effect before the next finger goes down.
        frame(*desktop);
    }
}

TEST_F(DesktopTest, KeysAndTouchStickSteer) {
    // The stick needs one to steer.
    auto& body = e.createObject("Player").add<engine::CharacterController>();
    auto desktop = open();
    ASSERT_TRUE(desktop);
    const std::uint32_t id = desktop->windowId();
    auto key = [&](Uint32 type, SDL_Scancode code) {
        SDL_Event ev{};
        ev.type = type;
        // Only the scancode is filled in, because steering goes by the key's place on the keyboard
        // and not by its letter.
        ev.key.keysym.scancode = code;
        push(ev, id);
    };
    // One key from the letters and one from the arrows, held together: each drives its own axis to
    // the full 1.
    key(SDL_KEYDOWN, SDL_SCANCODE_D), key(SDL_KEYDOWN, SDL_SCANCODE_UP);
    frame(*desktop);
    EXPECT_EQ(e.input().axisX(), 1);
    EXPECT_EQ(e.input().axisZ(), 1);
    key(SDL_KEYUP, SDL_SCANCODE_D), key(SDL_KEYUP, SDL_SCANCODE_UP);
    frame(*desktop);
    EXPECT_EQ(e.input().axisX(), 0);
    EXPECT_EQ(e.input().axisZ(), 0);

    // The stick's base sits at the bottom left; a finger on it pushed right and up steers
    // there and presses nothing.
    SDL_Event ev{};
    ev.type = SDL_FINGERDOWN;
    ev.tfinger.fingerId = 7;
    // About 166, 461 in pixels, up and to the right of the stick's middle. How far it steers
    // depends on the distance, so the checks ask only for more than 0.3.
    ev.tfinger.x = 0.13f, ev.tfinger.y = 0.64f;
    push(ev, id);
    frame(*desktop);
    EXPECT_GT(e.input().axisX(), 0.3f);
    EXPECT_GT(e.input().axisZ(), 0.3f);
    ev.type = SDL_FINGERUP;
    push(ev, id);
    frame(*desktop);
    // Lifting the finger must let the stick go back to rest, or the player would walk on.
    EXPECT_EQ(e.input().axisX(), 0);
    EXPECT_EQ(pause->clicks, 0);

    // With the player's controller off (the park during a ride) the keys steer nothing.
    body.setEnabled(false);
    key(SDL_KEYDOWN, SDL_SCANCODE_D);
    frame(*desktop);
    EXPECT_EQ(e.input().axisX(), 0);
    key(SDL_KEYUP, SDL_SCANCODE_D);
    frame(*desktop);
}

// M mutes and unmutes, and the app is told each time, so that it keeps the choice for the next
// start.
TEST_F(DesktopTest, TheMuteKeyTellsTheAppEachChange) {
    // Declared before the options and the desktop, because the callback holds a reference to it
    // and must not outlive it.
    std::vector<bool> told;
    DesktopOptions options;
    options.sound.remember = [&told](bool muted) { told.push_back(muted); };
    auto desktop = open(std::move(options));
    ASSERT_TRUE(desktop);
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = SDLK_m;
    // The same key-down is pushed twice with no release between. Its repeat field stays zero, so
    // SDL's mark for a held key is absent and each push is a press of its own: sound starts on,
    // the first mutes (true) and the second unmutes (false).
    push(ev, desktop->windowId()), frame(*desktop);
    push(ev, desktop->windowId()), frame(*desktop);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

}  // namespace
