/*
 * Drives a real Engine inside the test process, one fixed step at a time, and checks what a game
 * would notice: hook order, lookups, time, scene loads, GUI clicks, input, trigger zones, world
 * transforms and copies. Small components write "name:hook" lines into a journal owned by the
 * test, which steps the engine, often clears the journal just before the moment of interest, and
 * compares what follows. Requests such as a scene load, a tap or a focus report are made between
 * steps and take effect in the next one. The journal is declared before the engine because locals
 * are destroyed in reverse order and teardown hooks still write to it.
 */
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/gui/Gui.h"
#include "engine/gui/Ui.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/media/FollowCamera.h"
#include "engine/physics/Body.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"

using engine::Engine;
using engine::Object;

namespace {

// The tests count time in these steps: 30 of them make 0.5 seconds and 60 make one.
constexpr double kStep = 1.0 / 60;

// Writes every hook it receives to a shared journal, as "name:hook".
class Recorder : public engine::Component {
  public:
    // Null keeps the component silent, so an actor can be added without showing up in the expected
    // lists.
    std::vector<std::string>* journal = nullptr;
    // The prefix of this component's own lines, set apart from its object's name; the zone hooks
    // append the other object's name instead, as in "a:enter Player".
    std::string name;

    void note(const std::string& hook) {
        if (journal) journal->push_back(name + ":" + hook);
    }
    void onCreate() override { note("create"); }
    void onActivate() override { note("activate"); }
    void onDeactivate() override { note("deactivate"); }
    void onFirstFrame() override { note("first"); }
    void onFrame() override { note("frame"); }
    void onLateFrame() override { note("late"); }
    // The GUI hook runs more than once a frame, for layout and again for repaint; noting the
    // repaint alone gives one line a frame.
    void onGui(engine::Gui& gui) override {
        if (gui.pass() == engine::GuiPass::Repaint) note("gui");
    }
    void onTeardown() override { note("teardown"); }
    void onZoneEnter(Object& other) override { note("enter " + other.name()); }
    void onZoneExit(Object& other) override { note("exit " + other.name()); }

    void ping() { note("ping"); }
    // The routine itself is private, so tests start it through here. It runs up to its first
    // co_await before this returns.
    void scheduleRoutine() { startRoutine(routine()); }

  private:
    // Each note marks one stretch between suspensions: r0 on starting, r1 a frame later, r2 once
    // another half second has passed.
    engine::Routine routine() {
        note("r0");
        co_await engine::nextFrame();
        note("r1");
        co_await engine::waitSeconds(0.5);
        note("r2");
    }
};

// The journal is attached after add returns, so a hook raised inside add itself would leave no
// line.
Recorder& addRecorder(Object& o, std::vector<std::string>& journal, std::string name) {
    auto& r = o.add<Recorder>();
    r.journal = &journal;
    r.name = std::move(name);
    return r;
}

// A build list of scenes made in code.
void scenes(Engine& e, std::vector<std::function<void(Engine&)>> builders) {
    // Position in `builders` gives both the build index and the name: the second builder is index
    // 1 and "Scene1", which the async load test asks for by name. Each entry holds its own copy of
    // the builder, because the parameter is gone by the time a load runs it.
    std::vector<engine::SceneEntry> list;
    for (std::size_t i = 0; i < builders.size(); ++i)
        list.push_back(
            {static_cast<int>(i), "Scene" + std::to_string(i), [b = builders[i]](Engine& en) {
                 b(en);
                 // An empty optional reports success; a string here would be the line describing a
                 // failed build.
                 return std::optional<std::string>();
             }});
    e.scenes().setBuildList(std::move(list));
}

}  // namespace

TEST(EngineHooks, RunInFrameOrderAndFirstFrameOnce) {
    std::vector<std::string> j;  // outlives the engine, which tears down into it
    Engine e;
    scenes(e, {[&](Engine& en) {
               addRecorder(en.createObject("A"), j, "a");
               addRecorder(en.createObject("B"), j, "b");
           }});
    e.scenes().load(0);
    e.step(kStep);
    e.step(kStep);
    // The first step gives twelve lines: four for creation, two for the first frame, then frame,
    // late and GUI for both objects. The second step gives only the last six again. Each kind of
    // hook finishes for a and b before the next kind begins.
    const std::vector<std::string> want = {
        "a:create", "a:activate", "b:create", "b:activate",  // whole scene exists first
        "a:first",  "b:first",    "a:frame",  "b:frame",    "a:late", "b:late", "a:gui",
        "b:gui",    "a:frame",    "b:frame",  "a:late",     "b:late", "a:gui",  "b:gui"};
    EXPECT_EQ(j, want);
}

namespace {
// Notes its frame and focus hooks, running its action (once) from them.
class Actor : public Recorder {
  public:
    using Component::setHookIdle;
    // Planted by a test case to change the components while a pass is walking over them; empty
    // means just take the note.
    std::function<void()> act;
    void onFrame() override { hook("frame"); }
    void onFocus(bool) override { hook("focus"); }

  private:
    void hook(const std::string& name) {
        note(name);
        // The exchange empties `act` before the action runs, so the frame hook that follows a
        // focus hook in the same step does not run it again.
        if (act) std::exchange(act, {})();
    }
};

// The flags cover only the hooks run by walking a list. Recorder also overrides creation,
// activation and zone hooks, yet has just three flags. Overrides count when inherited too,
// otherwise Actor would lack the late frame and GUI flags.
static_assert(engine::hooksOf<engine::Component>() == 0);
static_assert(engine::hooksOf<engine::Collider>() == 0);
static_assert(engine::hooksOf<Recorder>() ==
              (engine::FrameHook | engine::LateFrameHook | engine::GuiHook));
static_assert(engine::hooksOf<Actor>() == engine::AllHooks);  // two of them inherited
}  // namespace

// The frame and focus passes walk lists of the components with those hooks; hooks switching
// components during a pass meet what a walk over every object in order would.
TEST(EngineHooks, SwitchesDuringAPassReachWhatTheWalkHasNotPassedYet) {
    // One change made in the middle of a pass. `setUp` runs between two steps and plants an action
    // on an actor, and `want` names the actors visited in the step that follows, in order.
    struct Case {
        const char* what;
        bool focus;  // the focus pass, else the frame pass
        // Switches b off and lets a whole frame go by, so the pass starts with b already absent
        // rather than freshly switched.
        bool bOffBefore;
        std::function<void(Engine&, Actor& a, Actor& b, Actor& c)> setUp;
        std::vector<std::string> want;
    };
    auto on = [](Actor& x, bool v) { x.object().setSwitchedOn(v); };
    // The planted actions outlive the call to `setUp`, but its actor parameters are references, so
    // capturing them reaches the actors themselves. Switching an actor off and on again must
    // neither lose its place in the walk nor earn it a second visit.
    const std::vector<Case> cases = {
        {"a switches b off",
         false,
         false,
         [&](Engine&, Actor& a, Actor& b, Actor&) { a.act = [&] { on(b, false); }; },
         {"a", "c"}},
        {"a switches b off and on",
         false,
         false,
         [&](Engine&, Actor& a, Actor& b, Actor&) { a.act = [&] { on(b, false), on(b, true); }; },
         {"a", "b", "c"}},
        {"c switches a off and on",
         false,
         false,
         [&](Engine&, Actor& a, Actor&, Actor& c) { c.act = [&] { on(a, false), on(a, true); }; },
         {"a", "b", "c"}},
        {"a turns itself off and on",
         false,
         false,
         [&](Engine&, Actor& a, Actor&, Actor&) {
             // Here the component is switched, not its object, and from inside its own hook: a
             // must still appear only once.
             a.act = [&] { a.setEnabled(false), a.setEnabled(true); };
         },
         {"a", "b", "c"}},
        {"a switches on b, off since a frame before",
         false,
         true,
         [&](Engine&, Actor& a, Actor& b, Actor&) { a.act = [&] { on(b, true); }; },
         {"a", "b", "c"}},
        {"a idles b's frame hook",
         false,
         false,
         [&](Engine&, Actor& a, Actor& b, Actor&) {
             // An idle hook is skipped while its component stays enabled. The walk has not reached
             // b yet, so the change counts in this very pass.
             a.act = [&] { b.setHookIdle(engine::FrameHook, true); };
         },
         {"a", "c"}},
        {"a wakes b's idle frame hook",
         false,
         false,
         [&](Engine&, Actor& a, Actor& b, Actor&) {
             // Idled before the step, so b would be skipped if a did not wake it in time.
             b.setHookIdle(engine::FrameHook, true);
             a.act = [&] { b.setHookIdle(engine::FrameHook, false); };
         },
         {"a", "b", "c"}},
        {"c wakes a's idle frame hook, passed already",
         false,
         false,
         [&](Engine&, Actor& a, Actor&, Actor& c) {
             // The reverse order: by the time c wakes a, the walk is past a's place, so a is
             // missing from this frame.
             a.setHookIdle(engine::FrameHook, true);
             c.act = [&] { a.setHookIdle(engine::FrameHook, false); };
         },
         {"b", "c"}},
        {"a makes an object with an actor",
         true,
         false,
         [&](Engine& e, Actor& a, Actor&, Actor&) {
             // The new actor has no journal, so the case looks at a, b and c alone: each must
             // still be visited once though a component was added during the walk.
             a.act = [&] { e.createObject("D").add<Actor>(); };
         },
         {"a", "b", "c"}},
        {"a adds an actor to c",
         true,
         false,
         [&](Engine&, Actor& a, Actor&, Actor& c) {
             a.act = [&] {
                 // The walk has yet to reach c, so the new actor is visited in the same pass,
                 // right after c's first one. Its journal and name must be set here, before that
                 // visit.
                 auto& more = c.object().add<Actor>();
                 more.journal = c.journal;
                 more.name = "c2";
             };
         },
         {"a", "b", "c", "c2"}},
        {"c adds an actor to a, passed already, and makes an object",
         true,
         false,
         [&](Engine& e, Actor& a, Actor&, Actor& c) {
             c.act = [&] {
                 // The walk has left a behind, so this actor gets no focus hook in the current
                 // pass, unlike the one added to c in the case before.
                 auto& more = a.object().add<Actor>();
                 more.journal = a.journal;
                 more.name = "a2";
                 // This actor has a journal but an empty name, so a visit in this pass would add
                 // an empty entry to `visited` and fail the comparison.
                 e.createObject("D").add<Actor>().journal = a.journal;
             };
         },
         {"a", "b", "c"}},
    };
    for (const Case& t : cases) {
        std::vector<std::string> j;
        Engine e;
        Actor* x[3];
        for (int i = 0; i < 3; ++i) {
            const std::string name(1, char('a' + i));
            x[i] = &e.createObject(name).add<Actor>();
            x[i]->journal = &j;
            x[i]->name = name;
        }
        // Takes the three actors through creation and their first frame, so the step measured
        // later holds an ordinary pass.
        e.step(kStep);
        if (t.bOffBefore) {
            x[1]->object().setSwitchedOn(false);
            e.step(kStep);
        }
        j.clear();
        t.setUp(e, *x[0], *x[1], *x[2]);
        // The report waits for the next step, whose focus pass comes before its frame pass, so the
        // action runs from the focus hook.
        if (t.focus) e.app().reportFocus(false);
        e.step(kStep);
        const std::string hook = t.focus ? ":focus" : ":frame";
        std::vector<std::string> visited;
        // Keeps the lines of the pass under test and cuts them down to names: "b:frame" has 7
        // characters, less 6 for ":frame", leaving "b". Lines from the switching itself, such as
        // "b:deactivate", drop out.
        for (const auto& line : j)
            if (line.ends_with(hook)) visited.push_back(line.substr(0, line.size() - hook.size()));
        EXPECT_EQ(visited, t.want) << t.what;
    }
}

TEST(EngineHooks, SwitchedOffObjectIsCreatedWhenFirstSwitchedOn) {
    std::vector<std::string> j;  // outlives the engine, which tears down into it
    Engine e;
    Object* later = nullptr;
    scenes(e, {[&](Engine& en) {
               // Switched off before the scene is finished, so the object misses the creation
               // round that the active ones get.
               later = &en.createObject("Later");
               later->setSwitchedOn(false);
               addRecorder(*later, j, "l");
           }});
    e.scenes().load(0);
    e.step(kStep);
    EXPECT_TRUE(j.empty());
    // The hooks come inside this call: the journal is compared before another step runs.
    later->setSwitchedOn(true);
    EXPECT_EQ(j, (std::vector<std::string>{"l:create", "l:activate"}));
    e.step(kStep);
    later->setSwitchedOn(false);
    later->setSwitchedOn(true);
    e.step(kStep);
    // Created once, first frame once; each switch raises activation hooks.
    EXPECT_EQ(j, (std::vector<std::string>{"l:create", "l:activate", "l:first", "l:frame", "l:late",
                                           "l:gui", "l:deactivate", "l:activate", "l:frame",
                                           "l:late", "l:gui"}));
}

namespace {
// The built hook is noted in a class of its own, so the exact lists expected from a plain Recorder
// stay free of it.
class BuildRecorder : public Recorder {
  public:
    void onBuilt() override { note("built"); }
};
}  // namespace

// The built hook reaches every object of a new scene once, switched off or not, after the
// active ones' creation; it never comes again, not even when a switched-off one is switched on.
TEST(EngineHooks, BuiltHookReachesSwitchedOffObjectsOnceAfterTheSceneIsBuilt) {
    std::vector<std::string> j;  // outlives the engine, which tears down into it
    Engine e;
    Object* off = nullptr;
    Object* kept = nullptr;
    auto add = [&](Object& o, std::string name) {
        auto& r = o.add<BuildRecorder>();
        r.journal = &j;
        r.name = std::move(name);
    };
    scenes(e, {[&](Engine& en) {
                   kept = &en.createObject("Kept");
                   en.keepAcrossLoads(*kept);
                   add(*kept, "k");
                   off = &en.createObject("Off");
                   off->setSwitchedOn(false);
                   add(*off, "o");
                   add(en.createObject("On"), "a");
               },
               [&](Engine&) {}});
    e.scenes().load(0);
    e.step(kStep);
    // Stops the test if there are fewer lines, since the iterators below would run past the end of
    // the journal.
    ASSERT_GE(j.size(), 7u);
    // The built lines follow the order in which the objects were made, k, o, a, and o gets its
    // line without having been created or activated.
    EXPECT_EQ(std::vector<std::string>(j.begin(), j.begin() + 7),
              (std::vector<std::string>{"k:create", "k:activate", "a:create", "a:activate",
                                        "k:built", "o:built", "a:built"}));
    j.clear();
    off->setSwitchedOn(true);
    EXPECT_EQ(j, (std::vector<std::string>{"o:create", "o:activate"}));
    e.scenes().load(1);  // the kept object is not built again
    e.step(kStep);
    e.step(kStep);
    EXPECT_EQ(std::count(j.begin(), j.end(), "k:built"), 0);
}

TEST(EngineLookups, FindSkipsSwitchedOffObjectsAndChildrenOfThem) {
    Engine e;
    Object& parent = e.createObject("Parent");
    Object& child = e.createObject("Child", &parent);
    child.setTag("Player");
    EXPECT_EQ(e.find("Child"), &child);
    EXPECT_EQ(e.findByTag("Player"), &child);
    // The child's own switch stays on; it is hidden only because its parent is off. `findAny`
    // looks past the switches.
    parent.setSwitchedOn(false);
    EXPECT_EQ(e.find("Child"), nullptr);
    EXPECT_EQ(e.findByTag("Player"), nullptr);
    EXPECT_EQ(e.find("Parent"), nullptr);
    EXPECT_EQ(e.findAny("Child"), &child);
}

TEST(EngineLookups, ChildrenDepthFirstFromSelfAndParentsNearestFirst) {
    Engine e;
    Object& root = e.createObject("Root");
    Object& a = e.createObject("A", &root);
    Object& a1 = e.createObject("A1", &a);
    Object& b = e.createObject("B", &root);
    // The body on A1 lies two levels down and the one on B only one, so a search going level by
    // level would return the wrong one.
    auto& deep = a1.add<engine::Body>();
    auto& shallow = b.add<engine::Body>();
    EXPECT_EQ(root.findInChildren<engine::Body>(), &deep);  // A's subtree comes before B
    EXPECT_EQ(b.findInChildren<engine::Body>(), &shallow);
    auto& top = root.add<engine::Body>();
    EXPECT_EQ(root.findInChildren<engine::Body>(), &top);  // the object itself first
    // The search upwards starts at the object itself, so A1 finds its own body, while A has none
    // and reaches the root's.
    EXPECT_EQ(a1.findInParents<engine::Body>(), &deep);
    EXPECT_EQ(a.findInParents<engine::Body>(), &top);
}

TEST(EngineTime, DelayedCallsFreezeAtTimeScaleZeroAndDieWithTheirComponent) {
    std::vector<std::string> j;  // outlives the engine, which tears down into it
    Engine e;
    Object& o = e.createObject("O");
    auto& r = addRecorder(o, j, "o");
    Object& doomed = e.createObject("Doomed");
    auto& d = addRecorder(doomed, j, "d");
    e.step(kStep);
    j.clear();
    r.callAfter(1.0, &Recorder::ping);
    d.callAfter(1.0, &Recorder::ping);
    e.time().setTimeScale(0);
    // Two seconds of real steps, twice the delay, yet no scaled time passes, so the call must
    // still be waiting.
    for (int i = 0; i < 120; ++i) e.step(kStep);
    EXPECT_TRUE(std::find(j.begin(), j.end(), "o:ping") == j.end());
    // Destroyed with its call still pending; the call must go with the component rather than run
    // on a dead one.
    e.destroy(doomed);
    e.time().setTimeScale(1);
    j.clear();
    // The delay needs 60 steps of scaled time; the extra one allows for rounding in the sum.
    for (int i = 0; i < 61; ++i) e.step(kStep);
    EXPECT_EQ(std::count(j.begin(), j.end(), "o:ping"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "d:ping"), 0);
}

TEST(EngineTime, TimeScaleWrittenDuringAFrameAppliesFromTheNext) {
    Engine e;
    e.step(kStep);
    e.time().setTimeScale(0);
    // The value still belongs to the frame already run. Only the next step reads zero, while the
    // unscaled time keeps its full length.
    EXPECT_FLOAT_EQ(e.time().frameSeconds(), static_cast<float>(kStep));
    e.step(kStep);
    EXPECT_EQ(e.time().frameSeconds(), 0.0f);
    EXPECT_FLOAT_EQ(e.time().unscaledFrameSeconds(), static_cast<float>(kStep));
}

TEST(EngineTime, RepeatingCallRunsFirstAfterDelayThenEveryPeriod) {
    std::vector<std::string> j;  // outlives the engine, which tears down into it
    Engine e;
    auto& r = addRecorder(e.createObject("O"), j, "o");
    e.step(kStep);
    r.callRepeating(0.0, 0.5, &Recorder::ping);
    int pings = 0;
    for (int i = 0; i < 60; ++i) {  // one second
        // Clearing before each step also drops anything written by `callRepeating` itself, so the
        // call due at 0 counts only if it comes within a step.
        j.clear();
        e.step(kStep);
        pings += static_cast<int>(std::count(j.begin(), j.end(), "o:ping"));
    }
    EXPECT_EQ(pings, 3);  // at 0, 0.5 and 1.0
}

TEST(EngineTime, RoutineResumesAfterAFrameStepAndAfterAWait) {
    std::vector<std::string> j;  // outlives the engine, which tears down into it
    Engine e;
    auto& r = addRecorder(e.createObject("O"), j, "o");
    e.step(kStep);
    j.clear();
    r.scheduleRoutine();
    EXPECT_EQ(j, (std::vector<std::string>{"o:r0"}));  // first step at once
    e.step(kStep);
    EXPECT_EQ(std::count(j.begin(), j.end(), "o:r1"), 1);
    // After r1 the wait needs 30 steps. These 29 come to about 0.483 seconds, short of 0.5, and
    // the single step after them completes it.
    for (int i = 0; i < 29; ++i) e.step(kStep);
    EXPECT_EQ(std::count(j.begin(), j.end(), "o:r2"), 0);
    e.step(kStep);
    EXPECT_EQ(std::count(j.begin(), j.end(), "o:r2"), 1);
}

TEST(EngineScenes, DeferredLoadReplacesSceneButKeptObjectsAndTheirCallsSurvive) {
    std::vector<std::string> j;  // outlives the engine, which tears down into it
    Engine e;
    Recorder* keeper = nullptr;
    scenes(e, {[&](Engine& en) {
                   Object& k = en.createObject("Keeper");
                   keeper = &addRecorder(k, j, "k");
                   en.keepAcrossLoads(k);
                   addRecorder(en.createObject("Gone"), j, "g");
               },
               [&](Engine& en) { addRecorder(en.createObject("New"), j, "n"); }});
    e.scenes().load(0);
    e.step(kStep);
    // Asked for before the scene changes, to show that a pending call stays with an object that is
    // kept.
    keeper->callAfter(0.1, &Recorder::ping);
    e.scenes().load(1);
    EXPECT_EQ(e.scenes().activeBuildIndex(), 0);  // deferred
    j.clear();
    e.step(kStep);
    EXPECT_EQ(e.scenes().activeBuildIndex(), 1);
    EXPECT_EQ(e.find("Gone"), nullptr);
    ASSERT_NE(e.find("Keeper"), nullptr);
    // The old scene is deactivated and torn down before anything in the new one is created. The
    // kept object adds no line in between, since it is neither switched nor created again.
    EXPECT_EQ(j[0], "g:deactivate");
    EXPECT_EQ(j[1], "g:teardown");
    EXPECT_EQ(j[2], "n:create");
    // With the step that changed the scene this makes eleven, about 0.18 seconds, well past the
    // 0.1 second delay. A count of one also shows that the call was not repeated.
    for (int i = 0; i < 10; ++i) e.step(kStep);
    EXPECT_EQ(std::count(j.begin(), j.end(), "k:ping"), 1);
}

TEST(EngineScenes, FailedBuildKeepsTheCurrentSceneAndReportsOneLine) {
    Engine e;
    // Written out by hand because the `scenes` helper reports success for every builder.
    e.scenes().setBuildList(
        {{0, "Good",
          [](Engine& en) {
              en.createObject("Stays");
              return std::optional<std::string>();
          }},
         {1, "Bad", [](Engine&) { return std::optional<std::string>("bad.json: broken"); }}});
    e.scenes().load(0);
    e.step(kStep);
    e.scenes().load(1);
    e.step(kStep);
    // With a scene already running, a failed build costs only a log line: the old scene keeps its
    // index and objects, and the game goes on.
    EXPECT_EQ(e.scenes().activeBuildIndex(), 0);
    EXPECT_NE(e.find("Stays"), nullptr);
    EXPECT_EQ(e.log().lines().back(), "bad.json: broken");
    EXPECT_FALSE(e.scenes().launchError());
    EXPECT_FALSE(e.app().quitRequested());
}

TEST(EngineScenes, FailedFirstBuildEndsTheGameWithItsLine) {
    Engine e;
    e.scenes().setBuildList(
        {{0, "Bad", [](Engine&) { return std::optional<std::string>("bad.json: broken"); }}});
    e.scenes().load(0);
    e.step(kStep);
    // Here there is no earlier scene to fall back on, so the same failure becomes the launch error
    // and asks the game to quit.
    EXPECT_EQ(e.scenes().launchError(), "bad.json: broken");
    EXPECT_TRUE(e.app().quitRequested());
    EXPECT_TRUE(e.log().lines().empty()) << "the run ends with the line, not the log";
}

TEST(EngineScenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    Engine e;
    scenes(e, {[](Engine& en) { en.createObject("First"); },
               [](Engine& en) { en.createObject("Second"); }});
    e.scenes().load(0);
    e.step(kStep);
    auto load = e.scenes().loadAsync("Scene1");
    ASSERT_TRUE(load);
    // Set before any step, so the load cannot activate its scene before the hold is in place.
    load->setAllowActivation(false);
    EXPECT_EQ(load->progress(), 0.0f);
    // Five seconds of steps, to show that progress stays at 0.9 and the old scene stays active
    // however long the hold lasts.
    for (int i = 0; i < 300; ++i) e.step(kStep);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->done());
    EXPECT_EQ(e.scenes().activeBuildIndex(), 0);
    load->setAllowActivation(true);
    e.step(kStep);
    EXPECT_TRUE(load->done());
    EXPECT_EQ(e.scenes().activeBuildIndex(), 1);
    EXPECT_NE(e.find("Second"), nullptr);
    // An unknown scene name gives a null load, so a caller has to check the result before using
    // it.
    EXPECT_EQ(e.scenes().loadAsync("Nowhere"), nullptr);
}

namespace {
class Clicker : public engine::Component {
  public:
    int clicks = 0;
    // Counts each call of the GUI hook, whatever its pass, to show that the button is drawn more
    // often than it is clicked.
    int passes = 0;
    void onGui(engine::Gui& gui) override {
        ++passes;
        if (gui.button({100, 100, 50, 50}, "")) ++clicks;
    }
};
}  // namespace

TEST(EngineGui, ButtonReportsOneClickAcrossSeveralPasses) {
    Engine e;
    auto& c = e.createObject("C").add<Clicker>();
    e.step(kStep);
    EXPECT_EQ(c.passes, 2);  // layout and repaint
    // The button spans 100 to 150 both ways, so 120, 120 is inside it and 10, 10 outside. The tap
    // puts press and release into one frame, and only one of that frame's passes may report the
    // click.
    e.input().tap(120, 120);
    e.step(kStep);
    EXPECT_EQ(c.clicks, 1);
    e.input().pointerDown(120, 120);  // pressed inside, released outside: no click
    e.input().pointerUp(10, 10);
    e.input().pointerDown(10, 10);  // pressed outside, released inside: no click
    e.input().pointerUp(120, 120);
    // Both mismatched pairs are handled in this one step. Ignoring where a press began would turn
    // the second pair into a click.
    e.step(kStep);
    EXPECT_EQ(c.clicks, 1);
}

namespace {
struct TapCount : engine::Component {
    int taps = 0;
    void onTap() override { ++taps; }
};

// A canvas button on the left half that plays a chime, a tappable box straight ahead, and an
// ad that owns the top right corner.
struct PressScene {
    // The pointers below lead into objects this engine owns, so they are good only as long as the
    // scene struct lives.
    Engine e;
    engine::AudioSource* chime = nullptr;
    TapCount* box = nullptr;
    PressScene() {
        e.createObject("Eye").add<engine::Camera>();
        // The camera looks at the origin, where the box stands, so a press at the middle of the
        // screen hits the box.
        e.find("Eye")->setWorldPosition({0, 0, -5});
        e.find("Eye")->lookAt({0, 0, 0});
        Object& target = e.createObject("Box");
        target.add<engine::Collider>();
        box = &target.add<TapCount>();
        Object& canvas = e.createObject("Canvas");
        canvas.add<engine::Canvas>();
        auto& button = e.createObject("Chime", &canvas).add<engine::UiButton>();
        button.width = 0.25f, button.height = 1;
        // The button finds its action through these names; the target is its own object, which
        // gets the audio source on the next line. Whether the chime plays therefore tells whether
        // the click arrived.
        button.component = "AudioSource", button.operation = "Play", button.targetName = "Chime";
        chime = &button.object().add<engine::AudioSource>();
        // Returning true claims the press for the ad. The lambda holds `this`, so the struct has
        // to stay where it was built; the tests use it as a plain local.
        e.input().setInterceptor(
            [this](float x, float y) { return x > e.screenWidth() * 0.75f && y < 100; });
        e.step(kStep);
    }
    // Positions are fractions of the screen, so the tests don't depend on its size: 0.1 across
    // lands on the button, 0.5 on the box and 0.9 near the top on the ad.
    void down(float x, float y, long pointer) {
        e.input().pointerDown(x * e.screenWidth(), y * e.screenHeight(), pointer);
    }
    void up(float x, float y, long pointer) {
        e.input().pointerUp(x * e.screenWidth(), y * e.screenHeight(), pointer);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) e.step(kStep);
    }
};
}  // namespace

// A finger lifts frames after it touched: the release goes where its press began, one press
// per pointer.
TEST(EngineInput, PressesLastAcrossFramesUntilTheirPointerLifts) {
    {
        PressScene s;  // a mouse click of about 100 ms on the button, then on the box
        s.down(0.1f, 0.5f, 0), s.frames(6), s.up(0.1f, 0.5f, 0), s.frames(1);
        EXPECT_TRUE(s.chime->playing());
        s.down(0.5f, 0.5f, 0), s.frames(6), s.up(0.5f, 0.5f, 0), s.frames(1);
        EXPECT_EQ(s.box->taps, 1);
    }
    {
        PressScene s;  // two fingers down together, lifted in turn
        s.down(0.1f, 0.5f, 1), s.frames(1), s.down(0.5f, 0.5f, 2), s.frames(3);
        s.up(0.5f, 0.5f, 2), s.frames(2);
        EXPECT_EQ(s.box->taps, 1);
        // The first finger is still down on the button, so lifting the second must not finish its
        // click.
        EXPECT_FALSE(s.chime->playing());
        s.up(0.1f, 0.5f, 1), s.frames(1);
        EXPECT_TRUE(s.chime->playing());
    }
    {
        PressScene s;  // pressed on the button, released off it: nothing
        // The release is over the box, but the press began on the button, so neither of them
        // counts it.
        s.down(0.1f, 0.5f, 0), s.frames(3), s.up(0.5f, 0.5f, 0), s.frames(1);
        EXPECT_FALSE(s.chime->playing());
        EXPECT_EQ(s.box->taps, 0);
    }
    {
        PressScene s;  // a press the ad took keeps its release from the game, frames later too
        // Pointer 0 lifts over the button while pointer 1 holds it down. Its release must be
        // swallowed along with its press and must not pass for pointer 1's.
        s.down(0.9f, 0.01f, 0), s.frames(3), s.down(0.1f, 0.5f, 1), s.up(0.1f, 0.5f, 0),
            s.frames(1);
        s.up(0.1f, 0.5f, 1), s.frames(1);
        EXPECT_TRUE(s.chime->playing()) << "the other finger's click still counts";
        // Silences the chime from the click above, so that the next check can tell whether a new
        // one started it.
        s.chime->stop();
        s.down(0.9f, 0.01f, 0), s.frames(3), s.up(0.1f, 0.5f, 0), s.frames(1);
        EXPECT_FALSE(s.chime->playing());
    }
}

TEST(EngineInput, BackKeyReachesTheGameInItsFrameUnlessSomethingOverTheGameTakesIt) {
    Engine e;
    e.input().back();
    e.step(kStep);
    EXPECT_TRUE(e.input().backPressed());
    e.step(kStep);
    EXPECT_FALSE(e.input().backPressed()) << "for one frame only";
    int asked = 0;
    bool take = true;
    // The comma counts the question and then answers with `take`, where true means the key was
    // used up before the game could see it.
    e.input().setBackInterceptor([&] { return ++asked, take; });
    e.input().back();
    e.step(kStep);
    EXPECT_FALSE(e.input().backPressed());
    take = false;
    e.input().back();
    e.step(kStep);
    EXPECT_TRUE(e.input().backPressed());
    // One question for each key press made since the interceptor was set; the first press of the
    // test came before it.
    EXPECT_EQ(asked, 2);
}

TEST(EnginePhysics, ZoneEnterAndExitForBodies) {
    std::vector<std::string> j;  // outlives the engine, which tears down into it
    Engine e;
    Object& zone = e.createObject("Zone");
    auto& col = zone.add<engine::Collider>();
    col.trigger = true;
    col.size = {2, 2, 2};
    addRecorder(zone, j, "z");
    Object& player = e.createObject("Player");
    player.add<engine::Body>();
    player.setWorldPosition({5, 0, 0});
    Object& ghost = e.createObject("Ghost");  // no body: zones ignore it
    e.step(kStep);
    j.clear();
    // The zone reaches 1 unit from the origin, so 0.5 is inside and 5 outside.
    player.setWorldPosition({0.5f, 0, 0});
    ghost.setWorldPosition({0, 0, 0});
    e.step(kStep);
    // A second step inside the zone must not raise a second enter.
    e.step(kStep);
    player.setWorldPosition({5, 0, 0});
    e.step(kStep);
    std::vector<std::string> zoneHooks;
    for (const auto& line : j)
        if (line.starts_with("z:enter") || line.starts_with("z:exit")) zoneHooks.push_back(line);
    EXPECT_EQ(zoneHooks, (std::vector<std::string>{"z:enter Player", "z:exit Player"}));
}

namespace {
// Sends whatever enters its zone to a spot.
class Sender : public engine::Component {
  public:
    engine::Vec3 to;
    // Moves the object at once, in the middle of the zone pass, so zones checked later meet it at
    // its new place.
    void onZoneEnter(Object& other) override { other.setWorldPosition(to); }
};
}  // namespace

TEST(EnginePhysics, LaterZonesSeeWhatEarlierZoneHooksMovedAndEachBodyCountsOnce) {
    std::vector<std::string> j;  // outlives the engine, which tears down into it
    Engine e;
    auto zone = [&](const char* name, float x, bool sphere) -> Object& {
        Object& z = e.createObject(name);
        auto& col = z.add<engine::Collider>();
        col.trigger = true;
        col.shape = sphere ? engine::Collider::Shape::Sphere : engine::Collider::Shape::Box;
        // Both measures are set whichever shape is used, so a box and a sphere alike reach 1 unit
        // from their centre along x.
        col.size = {2, 2, 2};
        col.radius = 1;
        z.setWorldPosition({x, 0, 0});
        addRecorder(z, j, name);
        return z;
    };
    Object& a = zone("a", 0, false);
    // The spot is the centre of zone b, so entering a lands the player in b.
    a.add<Sender>().to = {10, 0, 0};
    zone("b", 10, true);
    Object& player = e.createObject("Player");
    player.add<engine::Body>();
    player.add<engine::CharacterController>();  // a body twice over: still one body
    player.add<engine::Collider>().shape = engine::Collider::Shape::Sphere;
    player.setWorldPosition({5, 0, 0});
    e.step(kStep);
    j.clear();
    player.setWorldPosition({0.5f, 0, 0});
    e.step(kStep);  // a sends it to b within the same pass
    // In the step before, a had been checked before its own hook moved the player away, so its
    // exit can only come now, after b's enter.
    e.step(kStep);  // now out of a
    std::vector<std::string> zoneHooks;
    for (const auto& line : j)
        if (line.find(":enter") != std::string::npos || line.find(":exit") != std::string::npos)
            zoneHooks.push_back(line);
    EXPECT_EQ(zoneHooks,
              (std::vector<std::string>{"a:enter Player", "b:enter Player", "a:exit Player"}));
}

TEST(EngineObjects, WorldTransformsFollowEveryMoveOfTheObjectAndItsParents) {
    // Random moves and reparentings of a small tree, each followed by reading every world
    // value, against the values worked out from the local ones.
    Engine e;
    std::vector<Object*> objects;
    // Six objects, named a to f; the braces make a one-letter string of the character.
    for (char name = 'a'; name < 'g'; ++name) objects.push_back(&e.createObject({name}));
    // A fixed seed repeats the same moves in every run, so a failing step number can be
    // reproduced.
    engine::Random random(3);
    // The world values worked out afresh from the parent's, at every read.
    std::function<std::tuple<engine::Vec3, engine::Quat, engine::Vec3>(const Object&)> reference =
        [&](const Object& o) {
            // A root's world values are its local ones, which ends the recursion. The recursion
            // climbs the parents, so the test relies on `setParent` leaving no loop among them.
            if (!o.parent())
                return std::tuple(o.localPosition(), o.localRotation(), o.localScale());
            const auto [position, rotation, scale] = reference(*o.parent());
            // The local position is scaled, turned and then shifted by the parent. With a parent
            // at x 1, unturned and scaled by 2, a child at local x 3 stands at 1 + 3 * 2 = 7.
            return std::tuple(position + rotation.rotate(o.localPosition() * scale),
                              rotation * o.localRotation(), scale * o.localScale());
        };
    for (int step = 0; step < 400; ++step) {
        Object& o = *objects[random.range(0, 6)];
        const engine::Vec3 v{random.range(-5.0f, 5.0f), random.range(-5.0f, 5.0f),
                             random.range(-5.0f, 5.0f)};
        switch (random.range(0, 6)) {
            case 0:
                o.setLocalPosition(v);
                break;
            case 1:
                o.setLocalRotation(engine::Quat::fromEulerDegrees(v * 30));
                break;
            case 2:
                // With v between -5 and 5 the factors stay between 0.5 and 1.5, so no object is
                // flattened to zero and a world position set under a scaled parent can still be
                // turned into a local one.
                o.setLocalScale({1 + v.x / 10, 1 + v.y / 10, 1 + v.z / 10});
                break;
            case 3:
                o.setWorldPosition(v);
                break;
            case 4:
                // About one time in three the object becomes a root. Otherwise the pick is among
                // all six, so it may be the object itself or something below it.
                o.setParent(random.range(0, 3) ? objects[random.range(0, 6)] : nullptr);
                break;
            default:
                o.translateLocal(v);
                break;
        }
        // One move changes everything beneath the object as well, so all six are compared after
        // each move.
        for (const Object* x : objects) {
            // Worked out the same way, so equal to the last bit.
            ASSERT_TRUE(reference(*x) ==
                        std::tuple(x->worldPosition(), x->worldRotation(), x->worldScale()))
                << "step " << step << ", " << x->name();
        }
    }
}

TEST(EngineObjects, CopyLeadsReferencesInsideTheCopyToTheCopiesAndKeepsOthers) {
    Engine e;
    Object& outside = e.createObject("Outside");
    Object& model = e.createObject("Model");
    Object& eye = e.createObject("Eye", &model);
    auto& follow = model.add<engine::FollowCamera>();
    // This target lies inside the tree being copied, so the copy must follow its own eye and not
    // the original's.
    follow.target = eye.ref();
    auto& other = eye.add<engine::FollowCamera>();
    // This one points out of the tree and has no counterpart in the copy, so it must stay as it
    // is.
    other.target = outside.ref();
    Object& made = e.copy(model, {5, 0, 5}, engine::Quat::identity());
    // Has to hold before the first child is taken below.
    ASSERT_EQ(made.children().size(), 1u);
    Object* madeEye = made.children()[0];
    EXPECT_EQ(made.get<engine::FollowCamera>()->target.get(), madeEye);
    EXPECT_EQ(madeEye->get<engine::FollowCamera>()->target.get(), &outside);
    EXPECT_EQ(made.worldPosition(), (engine::Vec3{5, 0, 5}));
}
