#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/gui/Gui.h"
#include "engine/gui/Ui.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/scene_io/Registry.h"

using engine::Engine;
using engine::Object;

namespace {

constexpr double kStep = 1.0 / 60;

// What one frame did, in order, with the frame number the clock showed at each entry.
struct Journal {
    Engine* engine = nullptr;
    bool on = false;
    std::vector<std::string> lines;
    std::vector<long> frames;

    void note(const std::string& line) {
        if (!on) return;
        lines.push_back(line);
        frames.push_back(static_cast<long>(engine->time().frame()));
    }
};

// The player: it walks into the zone, its button is clicked, and it destroys the doomed object
// in its frame hook.
class FrameWatcher : public engine::Component {
  public:
    Journal* journal = nullptr;
    Object* doomed = nullptr;

    void onFocus(bool) override { journal->note("focus"); }
    void onZoneEnter(Object& zone) override { journal->note("enter " + zone.name()); }
    void onFrame() override {
        journal->note("frame");
        if (journal->on && doomed) engine().destroy(*std::exchange(doomed, nullptr));
    }
    void onLateFrame() override { journal->note("late"); }
    void onGui(engine::Gui& gui) override {
        if (gui.pass() == engine::GuiPass::Repaint) journal->note("gui");
    }
    void Clicked() { journal->note("click"); }
    static void describe(engine::TypeBuilder<FrameWatcher>& t) {
        t.op("Clicked", &FrameWatcher::Clicked);
    }
    void due() { journal->note("call"); }
    engine::Routine waitAFrame() {
        co_await engine::nextFrame();
        journal->note("routine");
    }
};

struct FirstFrameProbe : engine::Component {
    Journal* journal = nullptr;
    void onFirstFrame() override { journal->note("first"); }
};

struct Doomed : engine::Component {
    Journal* journal = nullptr;
    void onTeardown() override { journal->note("teardown"); }
};

// Registered by this test program only.
[[maybe_unused]] const bool kRegistered =
    (engine::Registry::global().add<FrameWatcher>("FrameWatcher"), true);

}  // namespace

// One frame in which every step of docs/architecture.md's frame order has work: a scene load
// asked for earlier, a focus change, a canvas click, a network hand-over and a posted call, a new
// component's first frame, a zone entry, a delayed call, frame hooks, a routine, late frame
// hooks, the GUI, and an object destroyed during the frame.
TEST(FrameOrder, EveryStepOfOneFrameRunsInItsPlace) {
    Journal j;  // outlives the engine, which tears down into it
    Engine e;
    j.engine = &e;
    e.scenes().setBuildList({{0, "Next", [&](Engine& en) {
                                  j.note("load");
                                  en.createObject("New").add<FirstFrameProbe>().journal = &j;
                                  return std::optional<std::string>();
                              }}});

    Object& player = e.createObject("Player");
    player.setWorldPosition({10, 0, 0});
    player.add<engine::Body>().useGravity = false;
    auto& watcher = player.add<FrameWatcher>();
    watcher.journal = &j;
    Object& zone = e.createObject("Zone");
    auto& trigger = zone.add<engine::Collider>();
    trigger.trigger = true;
    trigger.size = {2, 2, 2};
    Object& doomed = e.createObject("Doomed");
    doomed.add<Doomed>().journal = &j;
    watcher.doomed = &doomed;
    Object& canvas = e.createObject("Canvas");
    canvas.add<engine::Canvas>();
    auto& button = e.createObject("Button", &canvas).add<engine::UiButton>();
    button.x = 0.5f, button.y = 0.5f, button.width = 0.1f, button.height = 0.1f;
    button.target = player.ref();
    button.component = "FrameWatcher";
    button.operation = "Clicked";
    for (Object* kept : {&player, &zone, &doomed, &canvas}) e.keepAcrossLoads(*kept);
    e.setBeforeDrain([&] { j.note("handover"); });
    e.step(kStep);

    // Set up between the frames, to fall due in the next one. (A press held across a scene
    // change is dropped, so the click is pressed and released in that frame.)
    e.scenes().load(0);
    e.app().reportFocus(false);
    e.input().tap(0.55f * e.screenWidth(), 0.55f * e.screenHeight());
    e.mainThread().post([&] { j.note("drain"); });
    watcher.callAfter(kStep / 2, &FrameWatcher::due);
    watcher.startRoutine(watcher.waitAFrame());
    player.setWorldPosition({0, 0, 0});

    j.on = true;
    e.step(kStep);
    j.on = false;

    const std::vector<std::string> steps = {
        "load",                 // 2, after 1 (the clock: see the frames below)
        "focus",      "click",  // 3: platform events, then the input
        "handover",   "drain",  // 4
        "first",                // 5
        "enter Zone",           // 6
        "call",                 // 7
        "frame",                // 8
        "routine",              // 9
        "late",                 // 10
        "gui",                  // 11
        "teardown",             // 12
    };
    EXPECT_EQ(j.lines, steps);
    const long frame = static_cast<long>(e.time().frame());
    EXPECT_EQ(j.frames, std::vector<long>(j.lines.size(), frame)) << "the clock moves first";
}
