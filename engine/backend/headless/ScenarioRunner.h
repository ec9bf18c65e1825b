#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::headless {

struct ScenarioError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct StepResult {
    bool ok = true;
    std::string message;  // for a failed expect: what was expected and what was found
};
using Step = std::function<StepResult()>;
// Parses the words after the command name (quotes removed) into the step to run, or throws
// ScenarioError for a bad line. The whole file is parsed before anything runs.
using CommandParser = std::function<Step(const std::vector<std::string>& args)>;

struct RunnerOptions {
    double frameStep = 1.0 / 60.0;
    bool timestamps = false;
    std::vector<std::regex>
        hide;  // log lines matching any are not printed (expects still see them)
    std::function<void()> afterFrame;  // runs after each frame (a window shows the frame there)
};

// Plays a scenario file against the engine: one command a line, `#` starts a comment. The
// commands before the first one that advances time set the stage before build index 0 loads.
class ScenarioRunner {
  public:
    ScenarioRunner(Engine& engine, RunnerOptions options = {});

    void addCommand(std::string name, CommandParser parser);
    // A command that belongs among the first lines of a scenario, before every other command
    // but `format` (what a run needs before it starts: docs/scenarios.md).
    void addLeadingCommand(std::string name, CommandParser parser);

    // Parses a scenario; throws ScenarioError("FILE:LINE: message").
    // A scenario file larger than this is refused, in one line.
    static constexpr std::size_t kMaxScenarioBytes = 16u << 20;
    void parseFile(const std::filesystem::path& file);
    void parseText(const std::string& name, const std::string& text);

    // Runs what was parsed. Returns 0 when every expect held, 1 after the first failed expect,
    // with one line naming the scenario line written to err.
    int run(std::ostream& out, std::ostream& err);

    Engine& engine() { return engine_; }
    // Steps parsed so far (a line that must come first checks that none came before it).
    std::size_t parsedSteps() const { return lines_.size(); }
    // The newest `format` a scenario may name: recordings are written in it.
    static constexpr long kFormat = 1;
    // Whether the file being parsed is a recording (it starts with `format`): its frames are its
    // `step` lines, and the event commands (finger, back, key) add none of their own.
    bool parsingRecording() const { return recording_; }
    double frameStep() const { return options_.frameStep; }
    // Where each finger of the finger command last was, in fractions of the screen.
    std::map<long, std::pair<double, double>>& fingers() { return fingers_; }
    // Advance time: the first advance loads the launch scene.
    void advanceFrames(long frames) { advanceFrames(frames, options_.frameStep); }
    void advanceFrames(long frames, double seconds);
    void advanceSeconds(double seconds);
    // Prints "# TEXT" among the log lines: narration for people reading a run.
    void narrate(const std::string& text);
    // The log expects: a line matching PATTERN (equal, or a prefix when it ends in '*') came, or
    // did not come, after the line the previous expect-log matched.
    StepResult expectLog(const std::string& pattern);
    StepResult expectNoLog(const std::string& pattern);
    // Each log expect's pattern is watched when its line is parsed. The log lines still kept for
    // the expects: those after the last expect-log match that some
    // expect-log or expect-no-log of the scenario could match. A long run stays flat.
    void watchLog(std::string pattern) { logPatterns_.push_back(std::move(pattern)); }
    std::size_t keptLogLines() const { return kept_.size(); }

    // Splits a scenario line into words; double quotes group, backslash escapes inside them.
    static std::vector<std::string> split(const std::string& line, const std::string& where);

  private:
    void addBuiltins();
    void start();

    Engine& engine_;
    RunnerOptions options_;
    std::map<std::string, CommandParser> commands_;
    std::set<std::string, std::less<>> leading_;  // names of the leading commands
    bool leadingOpen_ = true;                     // no other command came yet
    struct Line {
        std::string where;  // FILE:LINE
        Step step;
    };
    std::vector<Line> lines_;
    bool started_ = false;
    bool recording_ = false;
    std::string cutShort_;  // FILE:LINE of a recording's last line that lost its line end
    std::map<long, std::pair<double, double>> fingers_;
    std::size_t logCursor_ = 0;  // expect-log searches the lines numbered above this
    struct LogLine {
        std::size_t number;  // from 1, in the whole run
        std::string text;
    };
    std::vector<LogLine> kept_;
    std::vector<std::string> logPatterns_;  // of every log expect in the scenario
    std::size_t logLines_ = 0;              // lines seen so far
    std::string lastLogLine_;
    std::ostream* out_ = nullptr;
    void printNewLines();
};

}  // namespace engine::headless
