#include "engine/backend/headless/Recorder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/backend/headless/ScenarioRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/gui/Gui.h"
#include "engine/scene_io/Registry.h"
#include "engine/time/FramePacer.h"

using engine::headless::Recorder;
using engine::headless::ScenarioRunner;

namespace {

// Logs everything of the platform it is told, each frame: the frame's length, the axes, the
// back key, focus, low memory and the clicks of its one button, which opens the second scene.
class Witness : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<Witness>&) {}
    void onCreate() override {
        engine().app().subscribeLowMemory(object().refTo<engine::Component>(this),
                                          [this] { say("low memory"); });
    }
    void onFrame() override {
        auto& e = engine();
        say("frame " + engine::toText(e.time().unscaledFrameSeconds()) + " axes " +
            engine::toText(e.input().axisX()) + " " + engine::toText(e.input().axisZ()) +
            (e.input().backPressed() ? " back" : "") +
            (e.app().internetReachable() ? "" : " offline"));
    }
    void onGui(engine::Gui& gui) override {
        if (gui.button({100, 100, 200, 100}, "Go")) {
            say("clicked");
            engine().scenes().load(1);
        }
    }
    void onFocus(bool focus) override { say(focus ? "focus" : "no focus"); }

  private:
    void say(const std::string& text) { engine().log().line(object().name() + ": " + text); }
};

[[maybe_unused]] const bool kRegistered =
    (engine::Registry::global().add<Witness>("RecorderWitness"), true);

std::vector<engine::SceneEntry> scenes() {
    auto scene = [](const char* name) {
        return [name](engine::Engine& e) {
            e.createObject(name).add<Witness>();
            return std::optional<std::string>();
        };
    };
    return {{0, "First", scene("first")}, {1, "Second", scene("second")}};
}

struct Recorded {
    std::vector<std::string> lines;
    std::string text() const {
        std::string all = "format 1\n";
        for (const auto& l : lines) all += l + "\n";
        return all;
    }
};

// A scenario replayed on a fresh engine, itself recorded: its log (narration aside) and the
// lines the recorder wrote of it.
struct Replay {
    std::string log;
    Recorded recorded;
    std::string errors;
    int status;
};
Replay replay(const std::string& text) {
    Replay r;
    engine::Engine e;
    e.scenes().setBuildList(scenes());
    Recorder recorder(e, [&](std::string_view l) { r.recorded.lines.emplace_back(l); });
    ScenarioRunner runner(e);
    runner.parseText("play.scenario", text);
    std::ostringstream out, err;
    r.status = runner.run(out, err);
    recorder.flush();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("# ", 0) != 0) r.log += line + "\n";
    r.errors = err.str();
    return r;
}

}  // namespace

// A play as a backend hands it over, recorded; the replay prints the same log and, recorded in
// turn, gives the same lines.
TEST(Recorder, AReplayPlaysTheSameFramesAndEventsAndRecordsTheSameLines) {
    engine::Engine e;
    e.scenes().setBuildList(scenes());
    e.setScreenSize(800, 600);
    Recorded play;
    std::string log;
    e.log().addSink([&](std::string_view line) { log += std::string(line) + "\n"; });
    {
        Recorder recorder(e, [&](std::string_view l) { play.lines.emplace_back(l); });
        e.scenes().load(0);
        auto frames = [&](int n, double s = 1.0 / 60) {
            for (int i = 0; i < n; ++i) e.step(s);
        };
        frames(3);
        e.input().keyDown(engine::SteerKey::Right);
        e.input().keyDown(engine::SteerKey::Down);
        frames(2, 0.05);
        e.input().keyUp(engine::SteerKey::Right);
        e.input().keyUp(engine::SteerKey::Down);
        e.input().back();
        e.app().reportFocus(false);
        frames(1);
        e.app().setInternetReachable(false);
        e.app().reportFocus(true);
        e.app().reportLowMemory();
        frames(2);
        e.input().pointerDown(150, 150, -1);  // the mouse, on the button; lifted a frame later
        frames(1);
        e.input().pointerMove(151.5f, 149, -1);
        e.input().pointerUp(151.5f, 149, -1);
        frames(1);
        e.setScreenSize(600, 800);  // the phone turned, and a tap on the button's new right end
        e.input().pointerDown(290, 190, 4);
        e.input().pointerUp(290, 190, 4);
        frames(4);
        recorder.flush();
    }
    EXPECT_NE(log.find("first: clicked"), std::string::npos) << log;
    EXPECT_NE(log.find("second: clicked"), std::string::npos) << log;
    const std::vector<std::string> head(play.lines.begin(), play.lines.begin() + 9);
    EXPECT_EQ(head, (std::vector<std::string>{
                        "screen 800 600", "step 0.016666666666666666", "say \"scene 0: First\"",
                        "step 0.016666666666666666 x2", "key right down", "key down down",
                        "step 0.05 x2", "key right up", "key down up"}));
    for (const char* line :
         {"back", "focus off", "network off", "low-memory", "finger 0 down 0.1875 0.25",
          "finger 0 move 0.189375 0.24833333333333332", "finger 0 up 0.189375 0.24833333333333332",
          "screen 600 800", "say \"scene 1: Second\""})
        EXPECT_NE(std::find(play.lines.begin(), play.lines.end(), line), play.lines.end()) << line;

    const Replay again = replay(play.text());
    EXPECT_EQ(again.status, 0) << again.errors;
    EXPECT_EQ(again.log, log);
    EXPECT_EQ(again.recorded.lines, play.lines);
}

// A window or page left alone for an hour: its frames jitter around the display's rate.
TEST(Recorder, AnIdleHourIsAFewLines) {
    engine::Engine e;
    std::vector<std::string> lines;
    Recorder recorder(e, [&](std::string_view l) { lines.emplace_back(l); });
    engine::FramePacer pacer(1.0 / 60, 0.25);
    for (int i = 0; i < 60 * 60 * 60; ++i) e.step(pacer.next(1.0 / 60 + (i % 3 - 1) * 0.0007));
    recorder.flush();
    // A run is written out every ten minutes, so a play cut short loses no more than that.
    const std::vector<std::string> tenMinutes(6, "step 0.016666666666666666 x36000");
    lines.erase(lines.begin());  // the screen's size
    EXPECT_EQ(lines, tenMinutes);
}

// A recording is written a whole line at a time; a hand-written scenario may end without a line
// end and still plays its last line.
TEST(Recorder, ACutShortRecordingReplaysToItsLastWholeLine) {
    const struct {
        const char* text;
        const char* log;
        const char* errors;
    } cases[] = {
        {"format 1\nstep 0.5 x2\nback\nstep 0.0166",
         "first: frame 0.5 axes 0 0\nfirst: frame 0.5 axes 0 0\n",
         "play.scenario:4: the recording was cut short here; it replays up to the line before\n"},
        {"format 1\nstep 0.5 x2\nback\nstep 0.25\n",
         "first: frame 0.5 axes 0 0\nfirst: frame 0.5 axes 0 0\nfirst: frame 0.25 axes 0 0 back\n",
         ""},
        {"step 0.5\nback\nstep 0.25",
         "first: frame 0.5 axes 0 0\nfirst: frame 0.016666668 axes 0 0 back\nfirst: frame 0.25 "
         "axes "
         "0 0\n",
         ""},
    };
    for (const auto& c : cases) {
        const Replay r = replay(c.text);
        EXPECT_EQ(r.status, 0) << c.text;
        EXPECT_EQ(r.log, c.log) << c.text;
        EXPECT_EQ(r.errors, c.errors) << c.text;
    }
}
