#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/gui/Gui.h"
#include "engine/gui/InputRouter.h"
#include "engine/gui/Ui.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"

using engine::Engine;
using engine::Object;

namespace {

constexpr double kStep = 1.0 / 60;

// The park's pause button: a GUI button at the top left.
struct Control : engine::Component {
    int clicks = 0;
    void onGui(engine::Gui& g) override {
        if (g.button({0, 0, 100, 100}, "")) ++clicks;
    }
};

// A dialog that takes every press while it is up, with a button right over the control.
struct Gate : engine::Component {
    bool up = false;
    int downs = 0, answers = 0;
    void open() {
        up = true;
        engine().gui().setModal(this);
    }
    void onGui(engine::Gui& g) override {
        if (!up) return;
        if (g.pass() == engine::GuiPass::PointerDown) ++downs;
        if (g.button({0, 0, 100, 100}, "")) ++answers;
    }
};

struct TapCount : engine::Component {
    int taps = 0;
    void onTap() override { ++taps; }
};

// A ground filling the view (the world under every press), the control, the gate, a full-screen
// ad that can come up, and a player to steer unless the scene is a menu.
struct Park {
    Engine e;
    Control* control = nullptr;
    Gate* gate = nullptr;
    TapCount* ground = nullptr;
    Object* player = nullptr;
    bool adUp = false;
    int adPresses = 0;

    explicit Park(bool withPlayer = true) {
        Object& eye = e.createObject("Eye");
        eye.add<engine::Camera>();
        eye.setWorldPosition({0, 0, -5});
        eye.lookAt({0, 0, 0});
        Object& floor = e.createObject("Ground");
        floor.add<engine::Collider>().size = {100, 100, 1};
        ground = &floor.add<TapCount>();
        control = &e.createObject("Gui").add<Control>();
        gate = &e.createObject("Gate").add<Gate>();
        if (withPlayer) {
            player = &e.createObject("Player");
            player->add<engine::CharacterController>();
        }
        e.input().setCover([this] { return adUp; });
        e.input().setInterceptor([this](float, float) { return adUp && ++adPresses; });
        e.step(kStep);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) e.step(kStep);
    }
    // Half way out from the stick's centre, to the right and up.
    float stickX() { return e.input().stick().centerX() + e.input().stick().radius() / 2; }
    float stickY() { return e.input().stick().centerY() - e.input().stick().radius() / 2; }
};

enum class Up { Nothing, Ad, Gate, Paused, Menu };
enum class Act { PressStick, PressControl, HeldWhileLayerAppears, DragOffControl, HoldKey };

// Who received the press, and what fired.
struct Seen {
    int control = 0, world = 0, ad = 0, gate = 0;
    bool steered = false;
    bool operator==(const Seen&) const = default;
};

std::string describe(const Seen& s) {
    return "control " + std::to_string(s.control) + ", world " + std::to_string(s.world) + ", ad " +
           std::to_string(s.ad) + ", gate " + std::to_string(s.gate) +
           (s.steered ? ", steered" : "");
}

void raise(Park& p, Up up) {
    switch (up) {
        case Up::Ad:
            p.adUp = true;
            break;
        case Up::Gate:
            p.gate->open();
            break;
        case Up::Paused:
            p.e.time().setTimeScale(0);
            break;
        case Up::Nothing:
        case Up::Menu:
            break;
    }
}

Seen play(Up up, Act act) {
    Park p(up != Up::Menu);
    engine::Input& in = p.e.input();
    const long finger = 3;
    Seen seen;
    if (act != Act::HeldWhileLayerAppears) raise(p, up), p.frames(1);
    switch (act) {
        case Act::PressStick:
            in.pointerDown(p.stickX(), p.stickY(), finger), p.frames(3);
            seen.steered = in.axisX() != 0 || in.axisZ() != 0;
            in.pointerUp(p.stickX(), p.stickY(), finger), p.frames(1);
            break;
        case Act::PressControl:
            in.pointerDown(50, 50, finger), p.frames(3), in.pointerUp(50, 50, finger), p.frames(1);
            break;
        case Act::HeldWhileLayerAppears:
            in.pointerDown(50, 50, finger), p.frames(3);
            raise(p, up), p.frames(3);
            in.pointerUp(50, 50, finger), p.frames(1);
            break;
        case Act::DragOffControl:
            in.pointerDown(50, 50, finger), p.frames(1);
            for (int x = 50; x <= 650; x += 100) in.pointerMove(static_cast<float>(x), 50, finger);
            p.frames(1), in.pointerUp(650, 50, finger), p.frames(1);
            break;
        case Act::HoldKey: {
            const engine::Quat facing = p.player ? p.player->worldRotation() : engine::Quat{};
            in.keyDown(engine::SteerKey::Left), p.frames(3);
            seen.steered = in.axisX() != 0 || (p.player && p.player->worldRotation() != facing);
            in.keyUp(engine::SteerKey::Left), p.frames(1);
            break;
        }
    }
    seen.control = p.control->clicks;
    seen.world = p.ground->taps;
    seen.ad = p.adPresses;
    seen.gate = p.gate->downs + 10 * p.gate->answers;  // an answer would show as 10 or more
    return seen;
}

struct Case {
    Up up;
    Act act;
    Seen expected;
};

// Each situation against each way of pressing: the first layer that takes a press owns it, a
// layer that appears during a press gets nothing of it and cancels the game's press, and the
// stick and the keys steer only where something can be steered.
TEST(InputRouting, WhoReceivesThePressAndWhatFires) {
    const Case cases[] = {
        {Up::Nothing, Act::PressStick, {.steered = true}},
        {Up::Nothing, Act::PressControl, {.control = 1}},
        {Up::Nothing, Act::HeldWhileLayerAppears, {.control = 1}},
        {Up::Nothing, Act::DragOffControl, {}},
        {Up::Nothing, Act::HoldKey, {.steered = true}},
        {Up::Ad, Act::PressStick, {.ad = 1}},
        {Up::Ad, Act::PressControl, {.ad = 1}},
        {Up::Ad, Act::HeldWhileLayerAppears, {}},
        {Up::Ad, Act::DragOffControl, {.ad = 1}},
        {Up::Ad, Act::HoldKey, {}},
        {Up::Gate, Act::PressStick, {.gate = 1}},
        {Up::Gate, Act::PressControl, {.gate = 11}},  // the gate's own button is there
        {Up::Gate, Act::HeldWhileLayerAppears, {}},
        {Up::Gate, Act::DragOffControl, {.gate = 1}},
        {Up::Gate, Act::HoldKey, {}},
        {Up::Paused, Act::PressStick, {.world = 1}},
        {Up::Paused, Act::PressControl, {.control = 1}},
        {Up::Paused, Act::HeldWhileLayerAppears, {.control = 1}},
        {Up::Paused, Act::DragOffControl, {}},
        {Up::Paused, Act::HoldKey, {}},
        {Up::Menu, Act::PressStick, {.world = 1}},
        {Up::Menu, Act::PressControl, {.control = 1}},
        {Up::Menu, Act::HeldWhileLayerAppears, {.control = 1}},
        {Up::Menu, Act::DragOffControl, {}},
        {Up::Menu, Act::HoldKey, {}},
    };
    for (const Case& c : cases) {
        const Seen seen = play(c.up, c.act);
        EXPECT_EQ(seen, c.expected) << "situation " << static_cast<int>(c.up) << ", action "
                                    << static_cast<int>(c.act) << ": " << describe(seen);
    }
}

// A finger on the stick's base while an ad covers the screen: the ad has it, nothing steers;
// a finger already steering when the ad comes up lets go.
TEST(InputRouting, TheStickNeverSteersUnderAnAd) {
    Park p;
    engine::Input& in = p.e.input();
    p.adUp = true, p.frames(1);
    in.pointerDown(p.stickX(), p.stickY(), 1), p.frames(2);
    EXPECT_EQ(p.adPresses, 1);
    EXPECT_EQ(in.axisX(), 0);
    EXPECT_EQ(in.axisZ(), 0);
    in.pointerUp(p.stickX(), p.stickY(), 1);
    p.adUp = false, p.frames(1);
    in.pointerDown(p.stickX(), p.stickY(), 1), p.frames(1);
    EXPECT_GT(in.axisX(), 0.3f);
    p.adUp = true, p.frames(1);
    in.pointerMove(p.stickX() + 10, p.stickY(), 1), p.frames(1);
    EXPECT_EQ(in.axisX(), 0);
    EXPECT_FALSE(in.stick().shown());
    in.pointerUp(p.stickX(), p.stickY(), 1), p.frames(1);
    EXPECT_EQ(p.ground->taps, 0);
}

// Where nothing can be steered (a menu) or while paused, a finger where the stick would be
// reaches what lies there, and a stick dragged into the pause turns nothing.
TEST(InputRouting, TheStickIsThereOnlyWhereItCanSteer) {
    {
        Park menu(false);
        auto& button = menu.e.createObject("Privacy").add<engine::UiButton>();
        button.x = 0, button.y = 0.6f, button.width = 0.3f, button.height = 0.4f;
        button.component = "AudioSource", button.operation = "Play";
        button.targetName = "Privacy";
        auto& chime = button.object().add<engine::AudioSource>();
        menu.frames(1);
        const float x = menu.e.input().stick().centerX(), y = menu.e.input().stick().centerY();
        menu.e.input().pointerDown(x, y, 1), menu.frames(1);
        menu.e.input().pointerUp(x, y, 1), menu.frames(1);
        EXPECT_TRUE(chime.playing()) << "the button's middle, under the stick's place";
        EXPECT_FALSE(menu.e.input().stick().shown());
    }
    Park p;
    engine::Input& in = p.e.input();
    in.pointerDown(p.stickX(), p.stickY(), 1), p.frames(1);
    EXPECT_TRUE(in.stick().shown());
    const engine::Quat facing = p.player->worldRotation();
    p.e.time().setTimeScale(0), p.frames(1);
    in.pointerMove(p.stickX() - 30, p.stickY() + 30, 1), p.frames(2);
    EXPECT_EQ(in.axisX(), 0);
    EXPECT_EQ(p.player->worldRotation(), facing) << "the paused view does not turn";
    EXPECT_FALSE(in.stick().shown());
    in.pointerUp(p.stickX(), p.stickY(), 1), p.frames(1);
    EXPECT_EQ(p.ground->taps, 0) << "the cancelled press taps nothing either";
}

// A banner's band at the bottom (0.9 of the height down) and the stick: every point of the base
// steers, on a phone held either way and in the window, and none of its presses reaches the ad.
TEST(InputRouting, APressOnTheStickNeverReachesABanner) {
    struct Size {
        float x, y;
    };
    for (const Size size : {Size{844, 390}, Size{390, 844}, Size{1280, 720}}) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        Park p;
        engine::Input& in = p.e.input();
        int bannerPresses = 0;
        in.setInterceptor([&](float, float y) { return y >= 0.9f * size.y && ++bannerPresses; });
        p.e.setScreenSize(size.x, size.y), p.frames(1);
        const engine::TouchStick& stick = in.stick();
        const float r = stick.radius() * 0.99f;
        const float points[][2] = {{0, r}, {0, -r}, {r, 0}, {-r, 0}, {0.7f * r, 0.7f * r}};
        for (const auto& [dx, dy] : points) {
            in.pointerDown(stick.centerX() + dx, stick.centerY() + dy, 1), p.frames(1);
            EXPECT_TRUE(in.axisX() != 0 || in.axisZ() != 0) << dx << ", " << dy;
            in.pointerUp(stick.centerX() + dx, stick.centerY() + dy, 1), p.frames(1);
        }
        EXPECT_EQ(bannerPresses, 0);
    }
}

// The back key presses a screen's own way back (a canvas button marked `back`, the topmost
// canvas's when two are there); the gate, while up, takes it first; with no such button the game
// reads it.
TEST(InputRouting, BackPressesTheScreensOwnWayBack) {
    Park p(false);
    auto backButton = [&](const char* name, int order) -> engine::AudioSource& {
        Object& canvas = p.e.createObject(std::string(name) + "Canvas");
        canvas.add<engine::Canvas>().order = order;
        auto& button = p.e.createObject(name, &canvas).add<engine::UiButton>();
        button.back = true;
        button.component = "AudioSource", button.operation = "Play", button.targetName = name;
        return button.object().add<engine::AudioSource>();
    };
    engine::AudioSource& privacyDone = backButton("Done", 5);
    engine::AudioSource& menuBack = backButton("MenuBack", 1);
    engine::Input& in = p.e.input();
    p.frames(1);
    in.back(), p.frames(1);
    EXPECT_TRUE(privacyDone.playing()) << "the topmost screen's";
    EXPECT_FALSE(menuBack.playing());
    EXPECT_FALSE(in.backPressed()) << "the game does not see it as well";
    privacyDone.stop();
    p.gate->open(), p.frames(1);
    in.back(), p.frames(1);
    EXPECT_FALSE(privacyDone.playing()) << "the gate is over it";
    p.e.gui().setModal(nullptr);
    privacyDone.object().parent()->setSwitchedOn(false);
    menuBack.object().parent()->setSwitchedOn(false), p.frames(1);
    bool seen = false;
    in.back(), p.e.step(kStep), seen = in.backPressed();
    EXPECT_TRUE(seen) << "no way back of its own: the game's";
}

// Keys steer over the stick, and only while the game runs; focus loss lets every key go.
TEST(InputRouting, KeysAndStickAreCombinedInOnePlace) {
    Park p;
    engine::Input& in = p.e.input();
    in.pointerDown(p.stickX(), p.stickY(), 1), in.keyDown(engine::SteerKey::Left), p.frames(1);
    EXPECT_EQ(in.axisX(), -1);
    EXPECT_EQ(in.axisZ(), 0);
    in.keyUp(engine::SteerKey::Left), p.frames(1);
    EXPECT_GT(in.axisX(), 0.3f) << "the stick again";
    in.pointerUp(p.stickX(), p.stickY(), 1), in.keyDown(engine::SteerKey::Up), p.frames(1);
    EXPECT_EQ(in.axisZ(), 1);
    p.e.time().setTimeScale(0), p.frames(1);
    EXPECT_EQ(in.axisZ(), 0) << "paused";
    p.e.time().setTimeScale(1), p.frames(1);
    EXPECT_EQ(in.axisZ(), 1) << "a key held through the pause steers again";
    p.e.app().reportFocus(false), p.frames(1);
    EXPECT_EQ(in.axisZ(), 0);
    in.setAxes(0.5f, 0), p.frames(1);
    EXPECT_EQ(in.axisX(), 0.5f) << "a scenario's walk when nothing else steers";
}

}  // namespace
