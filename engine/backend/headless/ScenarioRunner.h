#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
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

    // Parses a scenario; throws ScenarioError("FILE:LINE: message").
    void parseFile(const std::filesystem::path& file);
    void parseText(const std::string& name, const std::string& text);

    // Runs what was parsed. Returns 0 when every expect held, 1 after the first failed expect,
    // with one line naming the scenario line written to err.
    int run(std::ostream& out, std::ostream& err);

    Engine& engine() { return engine_; }
    double frameStep() const { return options_.frameStep; }
    // Where each finger of the finger command last was, in fractions of the screen.
    std::map<long, std::pair<double, double>>& fingers() { return fingers_; }
    // Advance time: the first advance loads build index 0.
    void advanceFrames(long frames);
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
    struct Line {
        std::string where;  // FILE:LINE
        Step step;
    };
    std::vector<Line> lines_;
    bool started_ = false;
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
