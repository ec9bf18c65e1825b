/*
 * Plays short scenario scripts against a headless engine and compares status, error text, log and
 * frame count with exact values. Most tests go through Session, which holds an engine whose launch
 * scene is a FrameCounter, a label and a button. parseText reads the whole script and throws on a
 * faulty line; only then does run carry it out, so syntax faults show as exceptions and failed
 * expectations as status 1. The counter's log line per frame and its three kinds of field give the
 * scripts something to expect.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/backend/headless/ScenarioRunner.h"
#include "engine/core/Engine.h"
#include "engine/gui/Ui.h"
#include "engine/scene_io/Registry.h"

using engine::headless::ScenarioError;
using engine::headless::ScenarioRunner;

namespace {

// A state kept per run, as the ad kit keeps its own.
struct CounterRun {
    int resets = 0;
};

// A tiny launch scene: a label that counts the frames and an operation to call.
class FrameCounter : public engine::Component {
  public:
    // Gives members the names that scripts use. The field calls differ in where the value lives:
    // made is one static for the whole process, resets sits in an engine's run state, and frames
    // belongs to a single component.
    static void describe(engine::TypeBuilder<FrameCounter>& t) {
        t.classField("made", &FrameCounter::made);
        t.runField("resets", &CounterRun::resets);
        t.field("frames", &FrameCounter::frames);
        t.op("Reset", &FrameCounter::Reset);
        t.op("OpenHelp", &FrameCounter::OpenHelp);
    }
    int frames = 0;
    static inline int made = 0;  // class-wide
    void onCreate() override { ++made; }
    void onFrame() override {
        ++frames;
        engine().log().line("frame " + std::to_string(frames));
    }
    void OpenHelp() { engine().app().openUrl("https://example.com/help"); }
    void Reset() {
        frames = 0;
        ++engine().runState<CounterRun>().resets;
    }
};

// Registered by this test program only.
[[maybe_unused]] const bool kRegistered =
    (engine::Registry::global().add<FrameCounter>("FrameCounter"), true);

}  // namespace

namespace {

// The engine is declared before the runner because members are built in that order and the runner
// takes a reference to the engine.
struct Session {
    engine::Engine engine;
    ScenarioRunner runner{engine};
    std::ostringstream out, err;

    Session() {
        // Stores only the recipe: the lambda runs when scene 0 is loaded, so a script can still
        // act, or be refused, before the objects exist.
        engine.scenes().setBuildList({{0, "Launch", [](engine::Engine& e) {
                                           auto& o = e.createObject("Counter");
                                           o.add<FrameCounter>();
                                           o.add<engine::UiText>().text = "hello";
                                           auto& reset =
                                               e.createObject("Reset").add<engine::UiButton>();
                                           // The button finds its action by strings, which must
                                           // match the names given in describe and the name of the
                                           // object that carries the counter.
                                           reset.component = "FrameCounter",
                                           reset.operation = "Reset";
                                           reset.targetName = "Counter";
                                           return std::optional<std::string>();
                                       }}});
    }
    int play(const std::string& text) {
        // Throws before run is reached, so after a faulty line no frame has passed and both
        // streams are empty.
        runner.parseText("test.scenario", text);
        return runner.run(out, err);
    }
};

}  // namespace

TEST(ScenarioRunner, BadLinesNameTheFileAndLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"wait 1\nfly away\n", "test.scenario:2: unknown command \"fly\""},
        {"# comment\n\nwait soon\n", "test.scenario:3: SECONDS must be a number, found \"soon\""},
        {"frames\n", "test.scenario:1: usage: frames N"},
        {"focus sideways\n", "test.scenario:1: usage: focus off|on"},
        {"call Nothing.Op\n", "test.scenario:1: no component type \"Nothing\""},
        {"call FrameCounter.Jump\n", "test.scenario:1: FrameCounter has no operation \"Jump\""},
        {"call FrameCounter.Reset 3\n", "test.scenario:1: FrameCounter.Reset takes no argument"},
        {"expect-text Counter \"open\n", "test.scenario:1: unclosed quote"},
        {"store-set Money int 99999999999\n", "test.scenario:1: VALUE is outside the int range"},
        {"tap 0.5 0.5 hold\n",
         "test.scenario:1: usage: tap X Y [hold SECONDS] (X and Y fractions of the screen)"},
        {"tap 0.5 0.5 for 1\n",
         "test.scenario:1: usage: tap X Y [hold SECONDS] (X and Y fractions of the screen)"},
        {"tap 0.5 0.5 hold -1\n", "test.scenario:1: SECONDS must not be negative"},
        {"wait 1e300\n",
         "test.scenario:1: SECONDS must be at most 604800 (a simulated week), found \"1e300\""},
        {"walk 1 0 604800.5\n",
         "test.scenario:1: SECONDS must be at most 604800 (a simulated week), found \"604800.5\""},
        {"tap 0.5 0.5 hold 1e12\n",
         "test.scenario:1: SECONDS must be at most 604800 (a simulated week), found \"1e12\""},
        {"frames 36288001\n",
         "test.scenario:1: N must be at most 36288000 (a simulated week of frames), found "
         "\"36288001\""},
        {"drag 0.1 0.2 0.3\n",
         "test.scenario:1: usage: drag X1 Y1 X2 Y2 SECONDS (X and Y fractions of the screen)"},
        {"drag 0 0 1.5 0 1\n", "test.scenario:1: X2 and Y2 are fractions in [0, 1]"},
        {"finger 1 down 0.5\n",
         "test.scenario:1: usage: finger N down|move X Y, or finger N up [X Y]"},
        {"finger 1 up 0.5\n",
         "test.scenario:1: usage: finger N down|move X Y, or finger N up [X Y]"},
        {"finger -1 up\n", "test.scenario:1: N must not be negative"},
        {"\x1b[2Jboom\x07\n", "test.scenario:1: unknown command \"\\x1b[2Jboom\\x07\""},
        {"format 2\n", "test.scenario:1: format 2 is newer than this program replays (up to 1)"},
        {"wait 1\nformat 1\n", "test.scenario:2: format belongs on the first line"},
        {"step 0\n", "test.scenario:1: SECONDS of one frame are more than 0, at most 60"},
        {"step 0.1 x0\n", "test.scenario:1: N must be at least 1"},
        {"step 0.1 3\n", "test.scenario:1: usage: step SECONDS [xN]"},
        {"step 60 x10081\n",
         "test.scenario:1: the frames must come to at most 604800 seconds (a simulated week)"},
        {"finger 1 left\n", "test.scenario:1: usage: finger N down|move X Y, or finger N up [X Y]"},
        {"finger 1 up 1.5 0\n", "test.scenario:1: X and Y are fractions in [0, 1]"},
        {"screen 0 10\n", "test.scenario:1: WIDTH and HEIGHT are pixels from 1 to 100000"},
        {"key home down\n", "test.scenario:1: usage: key left|right|up|down down|up"},
        {"key up\n", "test.scenario:1: usage: key left|right|up|down down|up"},
    };
    for (const auto& c : cases) {
        Session run;
        try {
            run.play(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ScenarioError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // A good "wait 1" ahead of a bad line would have moved the clock if commands ran as they
        // were read.
        EXPECT_EQ(run.engine.time().frame(), 0) << "nothing runs before the whole file is read";
    }
}

TEST(ScenarioRunner, ExpectsPassAndTheFirstFailureStopsTheRunWithItsLine) {
    Session run;
    const int status = run.play(
        "store-set Money int 7\n"
        "frames 3\n"
        "expect-log \"frame 2\"\n"
        "expect-log \"frame *\"\n"     // frame 3, after frame 2
        "expect-no-log \"frame 1\"\n"  // frame 1 came before the last match
        "expect-store Money 7\n"
        "expect-store Gold absent\n"
        "expect-scene 0\n"
        "expect-text Counter \"hello\"\n"
        "expect-active Counter on\n"
        "expect-field FrameCounter.frames 3\n"
        "call FrameCounter.Reset\n"
        "expect-field FrameCounter.frames 0\n"
        "expect-log \"frame 9\"\n"
        "frames 100\n");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(run.err.str(),
              "test.scenario:14: expected a log line \"frame 9\" after line 3 of the log; the last "
              "line was \"frame 3\"\n");
    EXPECT_EQ(run.engine.time().frame(), 3);
    EXPECT_EQ(run.out.str(), "frame 1\nframe 2\nframe 3\n");
}

TEST(ScenarioRunner, ALongRunKeepsOnlyTheLogLinesAnExpectCanStillSee) {
    Session run;
    const int status = run.play(
        "frames 3000\n"
        "expect-log \"frame 10\"\n"
        "expect-no-log \"frame 5\"\n"  // before the match: no longer seen
        "frames 3000\n"
        "expect-log \"frame 10\"\n");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(run.err.str(),
              "test.scenario:5: expected a log line \"frame 10\" after line 10 of the log; the "
              "last line was \"frame 6000\"\n");
    EXPECT_TRUE(run.engine.log().lines().empty());
    EXPECT_EQ(run.runner.keptLogLines(), 0u);
}

TEST(ScenarioRunner, StageCommandsRunBeforeTheLaunchSceneLoads) {
    Session run;
    // The first two lines run while no scene is active, which reads as -1. The wait then plays 0.5
    // x 60 = 30 frames.
    EXPECT_EQ(run.play("network off\nexpect-scene -1\nwait 0.5\nexpect-scene 0\n"), 0);
    EXPECT_FALSE(run.engine.app().internetReachable());
    EXPECT_EQ(run.engine.time().frame(), 30);
}

// The full-screen button resets the counter when a press ends on it, here 6 frames after it began.
TEST(ScenarioRunner, TapHoldsThePressThatLong) {
    Session run;
    // The press begins in frame 4 and ends 0.1 x 60 = 6 frames later, in frame 10. By then the
    // counter has logged "frame 9"; the reset takes it to 0 and the tenth frame counts it up to 1.
    EXPECT_EQ(run.play("frames 3\n"
                       "tap 0.5 0.5 hold 0.1\n"
                       "expect-field FrameCounter.frames 1\n"
                       "expect-log \"frame 9\"\n"),
              0)
        << run.err.str();
    EXPECT_EQ(run.engine.time().frame(), 10);
}

// A drag presses, moves a frame at a time and lifts; each finger command is a frame of its own.
TEST(ScenarioRunner, DragAndFingersPressMoveAndLift) {
    Session run;
    // The drag spans frames 4 to 10 and, starting and lifting on the same full-screen button,
    // resets the counter as a tap does, leaving 1. Finger down and move bring it to 3, and the
    // lift in frame 13 resets it again.
    EXPECT_EQ(run.play("frames 3\n"
                       "drag 0.2 0.2 0.8 0.8 0.1\n"
                       "expect-field FrameCounter.frames 1\n"
                       "finger 2 down 0.5 0.5\n"
                       "finger 2 move 0.6 0.6\n"
                       "finger 2 up\n"
                       "expect-field FrameCounter.frames 1\n"),
              0)
        << run.err.str();
    EXPECT_EQ(run.engine.time().frame(), 13);
}

// The tests' main puts every class-wide field back through its setter before each test.
TEST(ScenarioRunner, ClassWideFieldsAreWrittenThroughTheRegistry) {
    const engine::ClassFieldInfo* made =
        engine::Registry::global().find("FrameCounter")->classField("made");
    ASSERT_NE(made, nullptr);
    engine::Engine e;
    // An engine is passed even for a static, because the same call also writes fields kept per
    // run, where it decides whose value changes.
    made->set(e, engine::FieldValue{7});
    EXPECT_EQ(FrameCounter::made, 7);
    made->set(e, engine::FieldValue{std::string("seven")});  // a value of another kind: no change
    EXPECT_EQ(std::get<int>(made->get(e).value), 7);
    // Undoes the 7 by hand, since a static outlives the test.
    FrameCounter::made = 0;
}

// expect-opened passes once the link was opened, and otherwise says what was.
TEST(ScenarioRunner, ExpectOpenedNamesTheLinkOpenedOrNone) {
    const struct {
        const char* script;
        int status;
        const char* err;
    } cases[] = {
        {"frames 1\ncall FrameCounter.OpenHelp\nexpect-opened https://example.com/help\n", 0, ""},
        {"frames 1\nexpect-opened https://example.com/help\n", 1,
         "test.scenario:2: expected https://example.com/help opened, found none\n"},
        {"frames 1\ncall FrameCounter.OpenHelp\nexpect-opened https://example.com/other\n", 1,
         "test.scenario:3: expected https://example.com/other opened, found "
         "https://example.com/help\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        Session run;
        EXPECT_EQ(run.play(c.script), c.status);
        EXPECT_EQ(run.err.str(), c.err);
    }
}

// A field kept per run lives on each engine: a new engine starts from the launch value.
TEST(ScenarioRunner, RunFieldsAreKeptPerEngine) {
    const engine::ClassFieldInfo* resets =
        engine::Registry::global().find("FrameCounter")->classField("resets");
    ASSERT_NE(resets, nullptr);
    EXPECT_TRUE(resets->perRun);
    engine::Engine first, second;
    // The 3 must show up on the first engine alone: the second engine and the launch value both
    // stay at 0.
    resets->set(first, engine::FieldValue{3});
    EXPECT_EQ(first.runState<CounterRun>().resets, 3);
    EXPECT_EQ(std::get<int>(resets->get(second).value), 0);
    EXPECT_EQ(std::get<int>(resets->launch.value), 0);
    Session run;
    EXPECT_EQ(run.play("frames 1\ncall FrameCounter.Reset\nexpect-field FrameCounter.resets 1\n"),
              0)
        << run.err.str();
}

// A class-wide field is read with no component live: here before the launch scene exists.
TEST(ScenarioRunner, ClassWideFieldsNeedNoLiveComponent) {
    FrameCounter::made = 0;
    Session run;
    // The scene loads with the first frame and creates one counter, so made goes from 0 to 1. The
    // last line is meant to fail, and its message shows the value found.
    EXPECT_EQ(run.play("expect-scene -1\n"
                       "expect-field FrameCounter.made 0\n"
                       "frames 1\n"
                       "expect-field FrameCounter.made 1\n"
                       "expect-field FrameCounter.made 2\n"),
              1);
    EXPECT_EQ(run.err.str(), "test.scenario:5: expected FrameCounter.made = 2, found 1\n");
}

// PATH:TYPE reaches the component on one object, where another object carries the same type.
TEST(ScenarioRunner, APathBeforeTheTypeNamesTheObject) {
    // Built without Session, whose scene has only one counter.
    engine::Engine engine;
    engine.scenes().setBuildList(
        {{0, "Launch", [](engine::Engine& e) {
              e.createObject("A").add<FrameCounter>();
              e.createObject("C", &e.createObject("B")).add<FrameCounter>();
              return std::optional<std::string>();
          }}});
    ScenarioRunner runner(engine);
    std::ostringstream out, err;
    // Both counters reach 3, then the one on B/C goes to 0. Without a path the type leads to A,
    // hence 3. "B:" fails because B carries no counter itself and its child C is not searched.
    runner.parseText("test.scenario",
                     "frames 3\ncall B/C:FrameCounter.Reset\nexpect-field A:FrameCounter.frames 3\n"
                     "expect-field B/C:FrameCounter.frames 0\nexpect-field FrameCounter.frames 3\n"
                     "expect-field B:FrameCounter.frames 0\n");
    EXPECT_EQ(runner.run(out, err), 1);
    EXPECT_EQ(err.str(), "test.scenario:6: no active FrameCounter on \"B\"\n");
    // An empty path is refused while the script is read, before anything runs.
    EXPECT_THROW(runner.parseText("test.scenario", "call :FrameCounter.Reset\n"), ScenarioError);
}
