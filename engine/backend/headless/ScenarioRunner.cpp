/*
 * Reads scenario text into steps and runs them against the engine. Parsing checks the words of a
 * line and throws ScenarioError with its file and line number; the steps it leaves in lines_ run
 * later, in order, from run(), which stops at the first failure or once the app asks to quit.
 * Steps that pass time go through advanceFrames(), which loads the launch scene on first use and
 * takes over the log after each frame. Log expects search kept_, which holds lines matching a
 * watched pattern, so their patterns are registered during parsing, before the run logs anything.
 */
#include "engine/backend/headless/ScenarioRunner.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "engine/core/Charconv.h"
#include "engine/core/Engine.h"
#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/gui/Ui.h"
#include "engine/scene_io/Registry.h"
#include "engine/store/Store.h"
#include "scenes/SceneIndex.h"

namespace engine::headless {

namespace {

// What a failed expect found, quoted with its control bytes escaped. The scenario's own words
// are quoted cut short (quoteInput), or shown bare so (shortEscaped).
std::string inQuotes(const std::string& s) {
    std::string quoted = "\"";  // appended: "\"" + a temporary trips GCC 12's -Wrestrict at -O3
    quoted += escapeControls(s);
    return quoted += '"';
}

// The whole word must be used up, so "1.5s" fails, and so does "+1", as from_chars takes no
// leading plus. It does read "inf" and "nan", which the isfinite test turns away.
double number(const std::string& text, const char* what) {
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        throw ScenarioError(std::string(what) + " must be a number, found " + quoteInput(text));
    return v;
}

// "3.0" fails because reading stops at the dot, and a number too large for long fails through ec.
long whole(const std::string& text, const char* what) {
    long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw ScenarioError(std::string(what) + " must be a whole number, found " +
                            quoteInput(text));
    return v;
}

// The longest stretch one command may advance: a simulated week is plenty, and a bound keeps a
// slip like "wait 1e12" from running for years.
constexpr long kLongestSeconds = 7L * 24 * 3600;
// 604800 s at 60 frames a second is 36288000 frames, which fits even a 32-bit long.
constexpr long kLongestFrames = kLongestSeconds * 60;  // at the fixed step of 1/60 s

double duration(const std::string& text) {
    const double s = number(text, "SECONDS");
    if (s < 0) throw ScenarioError("SECONDS must not be negative");
    if (s > static_cast<double>(kLongestSeconds))
        throw ScenarioError("SECONDS must be at most " + std::to_string(kLongestSeconds) +
                            " (a simulated week), found " + quoteInput(text));
    return s;
}

// The command's own name is already gone from args, so min and max count just the words after it.
void arity(const std::vector<std::string>& args, std::size_t min, std::size_t max,
           const char* usage) {
    if (args.size() < min || args.size() > max) throw ScenarioError(std::string("usage: ") + usage);
}

bool onOff(const std::string& word, const char* usage) {
    if (word == "on") return true;
    if (word == "off") return false;
    throw ScenarioError(std::string("usage: ") + usage);
}

// A star counts only at the end, where it stands for whatever follows: "Score*" matches "Score 10"
// and "Score" itself. A lone "*" matches every line, and a star elsewhere is an ordinary
// character.
bool matches(const std::string& line, const std::string& pattern) {
    if (!pattern.empty() && pattern.back() == '*')
        return line.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
    return line == pattern;
}

// [PATH:]TYPE.NAME: the registered type, the name after the dot, and the path of the object
// before the colon (empty: any object).
struct Named {
    const TypeInfo* type;
    std::string member, path;
};
Named typeAndMember(const std::string& word) {
    const auto colon = word.find(':');
    const std::string path = colon == std::string::npos ? "" : word.substr(0, colon);
    // The dot is looked for after the colon, so a path may hold dots: "Hall/Door.1:Lock.Open"
    // gives the path "Hall/Door.1", the type "Lock" and the member "Open".
    const std::string rest = colon == std::string::npos ? word : word.substr(colon + 1);
    const auto dot = rest.find('.');
    // A colon with nothing before it is refused, since an empty path would quietly come to mean
    // any object.
    if (dot == std::string::npos || (colon != std::string::npos && path.empty()))
        throw ScenarioError("expected [PATH:]TYPE.NAME, found " + quoteInput(word));
    const std::string typeName = rest.substr(0, dot);
    const TypeInfo* type = Registry::global().find(typeName);
    if (!type) throw ScenarioError("no component type " + quoteInput(typeName));
    return {type, rest.substr(dot + 1), path};
}

// The first component of the type on an active object (with that path, when one is given).
Component* firstActive(Engine& engine, const TypeInfo& type, const std::string& path = "") {
    // The object has to be active, but the component's own state is not asked. With several
    // candidates, the order of the engine's objects and then of their components decides.
    for (const auto& o : engine.objects())
        if (o->active() && (path.empty() || o->path() == path))
            for (const auto& c : o->components())
                if (type.is(*c)) return c.get();
    return nullptr;
}

// What firstActive did not find, for the failure line.
std::string noActive(const TypeInfo& type, const std::string& path) {
    return "no active " + type.name + (path.empty() ? "" : " on " + quoteInput(path));
}

StepResult failed(std::string message) {
    return {false, std::move(message)};
}

}  // namespace

ScenarioRunner::ScenarioRunner(Engine& engine, RunnerOptions options)
    : engine_(engine), options_(std::move(options)) {
    addBuiltins();
}

// Adding a name again replaces its parser for lines parsed from then on; lines already parsed keep
// the step they have.
void ScenarioRunner::addCommand(std::string name, CommandParser parser) {
    commands_[std::move(name)] = std::move(parser);
}

void ScenarioRunner::addLeadingCommand(std::string name, CommandParser parser) {
    // Copied into leading_ first, because the next line moves the name away.
    leading_.insert(name);
    addCommand(std::move(name), std::move(parser));
}

// Blanks separate words, and quotes keep them together: say "a \"b\"" # note gives two words, say
// and a "b". A quote or # has its meaning only where a word would start, so a#b is one word, and
// "" gives an empty word.
std::vector<std::string> ScenarioRunner::split(const std::string& line, const std::string& where) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // The backslash makes the next character literal, whatever it is: \" is a quote
                // and \n is just the letter n. A backslash ending the line has nothing to escape
                // and is taken as itself.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    word += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    ++i;
                    closed = true;
                    break;
                } else {
                    word += line[i++];
                }
            }
            if (!closed) throw ScenarioError(where + ": unclosed quote");
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

// Steps are added after those already in lines_, so several files parsed in turn run as one
// scenario.
void ScenarioRunner::parseFile(const std::filesystem::path& file) {
    std::string text;
    if (auto why = readFileText(file, kMaxScenarioBytes, text))
        throw ScenarioError(file.string() + ": " + *why);
    parseText(file.string(), text);
}

void ScenarioRunner::parseText(const std::string& name, const std::string& text) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool recording = false;
    // getline sets eof only when the text ends before a newline was met, which is how the test on
    // in.eof() below tells a last line without its line end.
    while (std::getline(in, line)) {
        ++number;
        const std::string where = name + ":" + std::to_string(number);
        auto words = split(line, where);
        if (words.empty()) continue;
        // The local flag governs the cut-short test for this text alone, while the member stays
        // set for texts parsed later. Both are set before the command's parser runs.
        if (words.front() == "format") recording = recording_ = true;
        // A recording is written a whole line at a time: a last line without its line end was
        // cut short (the app was killed), and the run replays up to the line before it.
        if (recording && in.eof()) {
            cutShort_ = where;
            break;
        }
        const auto it = commands_.find(words.front());
        if (it == commands_.end())
            throw ScenarioError(where + ": unknown command " + quoteInput(words.front()));
        if (leading_.contains(words.front())) {
            if (!leadingOpen_)
                throw ScenarioError(where + ": " + words.front() +
                                    " belongs among the first lines, before every other command");
        } else if (words.front() != "format") {
            // The first command that is neither leading nor format closes the leading part, also
            // for texts parsed afterwards. The format line leaves it open, so leading commands may
            // follow it.
            leadingOpen_ = false;
        }
        // Parsers get the arguments without the command's name.
        words.erase(words.begin());
        try {
            // The parser runs here and its step later, in run(). Mistakes in the words thus show
            // up before the scenario starts, and the catch below adds the place, which the parser
            // does not know.
            lines_.push_back({where, it->second(words)});
        } catch (const ScenarioError& e) {
            throw ScenarioError(where + ": " + e.what());
        }
    }
}

// The launch scene waits for the first command that advances time, so a screen, store-set or
// network line above it takes effect before the scene loads. Calling this again does nothing.
void ScenarioRunner::start() {
    if (started_) return;
    started_ = true;
    engine_.scenes().load(scenes::kLaunchScene);
}

void ScenarioRunner::printNewLines() {
    // The runner takes the lines over from the log, which keeps none between frames.
    auto& log = engine_.log();
    for (const std::string& line : log.lines()) {
        // Each line is counted, whether kept, hidden or neither, so the numbers in failure
        // messages are places in the whole log.
        ++logLines_;
        lastLogLine_ = line;
        // The break keeps a line once even when several patterns match it, since one entry in
        // kept_ serves all of them.
        for (const auto& pattern : logPatterns_)
            if (matches(line, pattern)) {
                kept_.push_back({logLines_, line});
                break;
            }
        // Counting and keeping came first, so expects also see lines logged while there is no
        // output stream and lines that the hide patterns leave out.
        if (!out_) continue;
        bool hidden = false;
        for (const auto& re : options_.hide)
            if (std::regex_search(line, re)) hidden = true;
        if (hidden) continue;
        if (options_.timestamps)
            *out_ << "[" << std::fixed << std::setprecision(3) << engine_.time().time() << "] "
                  << std::defaultfloat;
        *out_ << line << '\n';
    }
    // Cleared after the loop, which reads the log's own strings by reference.
    log.clear();
}

// Asking for 0 frames still calls start(), so it loads the launch scene if nothing has yet.
void ScenarioRunner::advanceFrames(long frames, double seconds) {
    start();
    for (long i = 0; i < frames; ++i) {
        engine_.step(seconds);
        // The hook runs before the log is taken, so what it logs is counted with this frame.
        if (options_.afterFrame) options_.afterFrame();
        printNewLines();
        // Frames left over are dropped when the app quits. The step itself goes on to its end, and
        // run() then stops.
        if (engine_.app().quitRequested()) return;
    }
}

// Rounds to the nearest whole frame: with a step of 1/60 s, 0.5 s is 30 frames and 0.005 s is
// none.
void ScenarioRunner::advanceSeconds(double seconds) {
    advanceFrames(std::lround(seconds / options_.frameStep));
}

// Returns 1 at the first step that fails, and otherwise 0, also when the app quits early and
// leaves later lines unrun.
int ScenarioRunner::run(std::ostream& out, std::ostream& err) {
    out_ = &out;
    if (!cutShort_.empty())
        err << cutShort_
            << ": the recording was cut short here; it replays up to the line before\n";
    for (const Line& line : lines_) {
        const StepResult result = line.step();
        // Takes in what the step logged without passing a frame, such as a press or a call. It
        // comes before the result is looked at, so a failure message follows the log lines that
        // led to it.
        printNewLines();
        // Looked at before the quit test, so a step that fails while the app is quitting still
        // fails the run.
        if (!result.ok) {
            out.flush();
            err << line.where << ": " << result.message << '\n';
            return 1;
        }
        if (engine_.app().quitRequested()) break;
    }
    out.flush();
    return 0;
}

namespace {

using Args = std::vector<std::string>;

// One parse function per command: it checks the line's words and returns the step to run.

Step parseWait(ScenarioRunner& r, const Args& a) {
    arity(a, 1, 1, "wait SECONDS");
    const double s = duration(a[0]);
    // "wait 0" passes no frame but, through advanceFrames(), still loads the launch scene if it is
    // not loaded yet.
    return [&r, s] {
        r.advanceSeconds(s);
        return StepResult{};
    };
}

Step parseFrames(ScenarioRunner& r, const Args& a) {
    arity(a, 1, 1, "frames N");
    const long n = whole(a[0], "N");
    if (n < 0) throw ScenarioError("N must not be negative");
    if (n > kLongestFrames)
        throw ScenarioError("N must be at most " + std::to_string(kLongestFrames) +
                            " (a simulated week of frames), found " + quoteInput(a[0]));
    return [&r, n] {
        r.advanceFrames(n);
        return StepResult{};
    };
}

Step parseFormat(ScenarioRunner& r, const Args& a) {
    arity(a, 1, 1, "format VERSION");
    if (r.parsedSteps() != 0) throw ScenarioError("format belongs on the first line");
    const long version = whole(a[0], "VERSION");
    if (version < 1) throw ScenarioError("VERSION starts at 1");
    if (version > ScenarioRunner::kFormat)
        throw ScenarioError("format " + a[0] + " is newer than this program replays (up to " +
                            std::to_string(ScenarioRunner::kFormat) + ")");
    // All checking is done during parsing, so nothing is left to do when the line runs.
    return [] { return StepResult{}; };
}

// Frames of a recorded length: what the window or the page measured, N times in a row.
Step parseStep(ScenarioRunner& r, const Args& a) {
    const char* usage = "step SECONDS [xN]";
    if (a.empty() || a.size() > 2) throw ScenarioError(std::string("usage: ") + usage);
    const double s = number(a[0], "SECONDS");
    // Zero is refused here, unlike in wait: this is the length of a single frame, handed to the
    // engine as given and not rounded to the usual step.
    if (s <= 0 || s > 60) throw ScenarioError("SECONDS of one frame are more than 0, at most 60");
    long n = 1;
    if (a.size() == 2) {
        if (a[1].size() < 2 || a[1][0] != 'x') throw ScenarioError(std::string("usage: ") + usage);
        n = whole(a[1].substr(1), "N");
        if (n < 1) throw ScenarioError("N must be at least 1");
    }
    // Multiplied as doubles, so a huge N cannot overflow. "step 60 x10080" comes to exactly 604800
    // s and passes, while x10081 is refused.
    if (static_cast<double>(n) * s > static_cast<double>(kLongestSeconds))
        throw ScenarioError("the frames must come to at most " + std::to_string(kLongestSeconds) +
                            " seconds (a simulated week)");
    return [&r, s, n] {
        r.advanceFrames(n, s);
        return StepResult{};
    };
}

Step parseScreen(ScenarioRunner& r, const Args& a) {
    arity(a, 2, 2, "screen WIDTH HEIGHT (pixels)");
    const double w = number(a[0], "WIDTH"), h = number(a[1], "HEIGHT");
    if (w < 1 || h < 1 || w > 100000 || h > 100000)
        throw ScenarioError("WIDTH and HEIGHT are pixels from 1 to 100000");
    return [&e = r.engine(), w, h] {
        e.setScreenSize(static_cast<float>(w), static_cast<float>(h));
        return StepResult{};
    };
}

// A point at fractions of the screen, in pixels.
struct Spot {
    double x, y;
    // Worked out when the step runs, against the screen's size at that moment: 0.5 is pixel 400 on
    // a screen 800 wide, and 200 after a screen line makes it 400.
    float px(const Engine& e) const { return static_cast<float>(x * e.screenWidth()); }
    float py(const Engine& e) const { return static_cast<float>(y * e.screenHeight()); }
};

// The names appear in the range message alone, so that drag can say which of its points is off.
// Both ends, 0 and 1, are allowed.
Spot spot(const std::string& x, const std::string& y, const char* names = "X and Y") {
    const Spot s{number(x, "X"), number(y, "Y")};
    if (s.x < 0 || s.x > 1 || s.y < 0 || s.y > 1)
        throw ScenarioError(std::string(names) + " are fractions in [0, 1]");
    return s;
}

// tap, drag and the fingers are fingers on a touch screen: tap and drag use finger 0.
Step parseTap(ScenarioRunner& r, const Args& a) {
    const char* usage = "tap X Y [hold SECONDS] (X and Y fractions of the screen)";
    if (a.size() != 2 && a.size() != 4) throw ScenarioError(std::string("usage: ") + usage);
    const Spot at = spot(a[0], a[1]);
    double hold = 0;
    if (a.size() == 4) {
        if (a[2] != "hold") throw ScenarioError(std::string("usage: ") + usage);
        hold = duration(a[3]);
    }
    return [&r, at, hold] {
        Engine& e = r.engine();
        e.input().pointerDown(at.px(e), at.py(e));
        // Without a hold no frame passes here, so the next frame gets the finger's going down and
        // its lift together.
        r.advanceSeconds(hold);
        e.input().pointerUp(at.px(e), at.py(e));
        // One frame for the game to act on the lift before the next command runs.
        r.advanceFrames(1);
        return StepResult{};
    };
}

Step parseDrag(ScenarioRunner& r, const Args& a) {
    arity(a, 5, 5, "drag X1 Y1 X2 Y2 SECONDS (X and Y fractions of the screen)");
    const Spot from = spot(a[0], a[1], "X1 and Y1"), to = spot(a[2], a[3], "X2 and Y2");
    const double s = duration(a[4]);
    // With a step of 1/60 s, a drag of 0.5 s makes 30 moves, each with its frame, and one more
    // frame for the lift.
    return [&r, from, to, s] {
        Engine& e = r.engine();
        e.input().pointerDown(from.px(e), from.py(e));
        // One move a frame, the last at the end point, then the lift there.
        const long steps = std::max(1L, std::lround(s / r.frameStep()));
        for (long i = 1; i <= steps; ++i) {
            const double f = static_cast<double>(i) / static_cast<double>(steps);
            const Spot at{from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
            e.input().pointerMove(at.px(e), at.py(e));
            r.advanceFrames(1);
        }
        e.input().pointerUp(to.px(e), to.py(e));
        r.advanceFrames(1);
        return StepResult{};
    };
}

Step parseFinger(ScenarioRunner& r, const Args& a) {
    const char* usage = "finger N down|move X Y, or finger N up [X Y]";
    if (a.size() < 2) throw ScenarioError(std::string("usage: ") + usage);
    const long n = whole(a[0], "N");
    if (n < 0) throw ScenarioError("N must not be negative");
    const std::string what = a[1];
    // "up" takes either no place or a full one, while "down" and "move" need both X and Y. The
    // count includes the finger's number and the verb, hence 2 or 4.
    if (what == "up" ? a.size() != 2 && a.size() != 4
                     : (what != "down" && what != "move") || a.size() != 4)
        throw ScenarioError(std::string("usage: ") + usage);
    const bool placed = a.size() == 4;
    const Spot at = placed ? spot(a[2], a[3]) : Spot{0, 0};
    // A recording has step lines for its frames, so its event lines must pass none or the replay
    // would run longer than the play. In a scenario written by hand the event gets a frame of its
    // own. This is settled at parse time, as later texts may be of the other kind.
    const long frames = r.parsingRecording() ? 0 : 1;
    return [&r, n, what, placed, at, frames] {
        Engine& e = r.engine();
        Input& in = e.input();
        // The places are kept in the runner, shared by all finger lines, and as fractions, so a
        // finger that lifts after a resize does so at the same part of the new screen.
        auto& place = r.fingers()[n];  // a finger lifts where it last was, unless told
        if (placed) place = {at.x, at.y};
        const Spot now{place.first, place.second};
        if (what == "down")
            in.pointerDown(now.px(e), now.py(e), n);
        else if (what == "move")
            in.pointerMove(now.px(e), now.py(e), n);
        else
            in.pointerUp(now.px(e), now.py(e), n);
        r.advanceFrames(frames);
        return StepResult{};
    };
}

Step parseBack(ScenarioRunner& r, const Args& a) {
    arity(a, 0, 0, "back");
    // The same rule as for fingers: a recording's own step lines pass the time.
    const long frames = r.parsingRecording() ? 0 : 1;
    return [&r, frames] {
        r.engine().input().back();
        r.advanceFrames(frames);
        return StepResult{};
    };
}

// A steering key goes down or up (WASD and the arrow keys: left, right, up, down).
Step parseKey(ScenarioRunner& r, const Args& a) {
    const char* usage = "key left|right|up|down down|up";
    arity(a, 2, 2, usage);
    static const std::pair<const char*, SteerKey> kKeys[] = {{"left", SteerKey::Left},
                                                             {"right", SteerKey::Right},
                                                             {"up", SteerKey::Up},
                                                             {"down", SteerKey::Down}};
    // Matched against the table while parsing, so a misspelt key stops the scenario before it
    // runs.
    const auto key = std::find_if(std::begin(kKeys), std::end(kKeys),
                                  [&](const auto& k) { return a[0] == k.first; });
    if (key == std::end(kKeys) || (a[1] != "down" && a[1] != "up"))
        throw ScenarioError(std::string("usage: ") + usage);
    const SteerKey which = key->second;
    const bool down = a[1] == "down";
    const long frames = r.parsingRecording() ? 0 : 1;
    return [&r, which, down, frames] {
        Input& in = r.engine().input();
        down ? in.keyDown(which) : in.keyUp(which);
        r.advanceFrames(frames);
        return StepResult{};
    };
}

Step parseTapObject(ScenarioRunner& r, const Args& a) {
    arity(a, 1, 1, "tap-object NAME");
    const std::string name = a[0];
    return [&e = r.engine(), name] {
        // Goes to the components directly, with no pointer event and no frame. Finding the object
        // is enough to pass, even if none of its components is live.
        Object* o = e.find(name);
        if (!o) return failed("no switched-on object " + quoteInput(name) + " to tap");
        // By index, with the list asked again at each turn, because onTap() runs game code that
        // may change the components while the loop is going.
        for (std::size_t i = 0; i < o->components().size(); ++i)
            if (o->components()[i]->isLive()) o->components()[i]->onTap();
        return StepResult{};
    };
}

Step parsePress(ScenarioRunner& r, const Args& a) {
    arity(a, 1, 1, "press NAME");
    const std::string name = a[0];
    return [&e = r.engine(), name] {
        Object* o = e.find(name);
        UiButton* b = o ? o->get<UiButton>() : nullptr;
        // A missing object, an object without a button and a disabled button all end in this one
        // message.
        if (!b || !b->enabled()) return failed("no switched-on button " + quoteInput(name));
        if (auto error = b->click()) return failed(*error);
        return StepResult{};
    };
}

Step parseCall(ScenarioRunner& r, const Args& a) {
    arity(a, 1, 2, "call [PATH:]TYPE.OPERATION [ARG]");
    // Copied out of the binding: the browser build's compiler cannot capture a bound name.
    const auto [typeFound, opName, pathFound] = typeAndMember(a[0]);
    const TypeInfo* type = typeFound;
    const std::string path = pathFound;
    const OperationInfo* op = type->operation(opName);
    if (!op) throw ScenarioError(type->name + " has no operation " + quoteInput(opName));
    // Both sides ask whether there should be no argument: an operation of kind None must come with
    // one word, any other with two.
    if ((op->arg == ArgKind::None) != (a.size() == 1))
        throw ScenarioError(
            type->name + "." + opName +
            (op->arg == ArgKind::None ? " takes no argument" : " takes one argument"));
    const std::string arg = a.size() > 1 ? a[1] : "";
    return [&e = r.engine(), type, op, arg, path] {
        Component* c = firstActive(e, *type, path);
        if (!c) return failed(noActive(*type, path));
        // The argument's text is first looked at here, so a value the operation refuses fails the
        // run and not the parsing. An operation without argument gets an empty string.
        if (auto error = op->invoke(*c, arg))
            return failed(type->name + "." + op->name + " " + *error);
        return StepResult{};
    };
}

Step parseMovePlayerTo(ScenarioRunner& r, const Args& a) {
    arity(a, 1, 1, "move-player-to NAME");
    const std::string name = a[0];
    return [&e = r.engine(), name] {
        Object* player = e.findByTag("Player");
        if (!player) return failed("no switched-on object tagged \"Player\"");
        Object* target = e.find(name);
        if (!target) return failed("no switched-on object " + quoteInput(name));
        // Puts the player at the target's exact world position, height included, and passes no
        // frame.
        player->setWorldPosition(target->worldPosition());
        return StepResult{};
    };
}

Step parseWalk(ScenarioRunner& r, const Args& a) {
    arity(a, 3, 3, "walk DX DZ SECONDS");
    const double dx = number(a[0], "DX"), dz = number(a[1], "DZ"), s = duration(a[2]);
    return [&r, dx, dz, s] {
        Engine& e = r.engine();
        e.input().setAxes(static_cast<float>(dx), static_cast<float>(dz));
        r.advanceSeconds(s);
        // The axes are let go afterwards, or the walk would carry on through the following
        // commands.
        e.input().setAxes(0, 0);
        return StepResult{};
    };
}

Step parseFocus(ScenarioRunner& r, const Args& a) {
    arity(a, 1, 1, "focus off|on");
    const bool on = onOff(a[0], "focus off|on");
    // No frame passes, here as in network and low-memory, so a scenario needs a wait or frames
    // line before it can check what later frames make of it.
    return [&e = r.engine(), on] {
        e.app().reportFocus(on);
        return StepResult{};
    };
}

Step parseNetwork(ScenarioRunner& r, const Args& a) {
    arity(a, 1, 1, "network off|on");
    const bool on = onOff(a[0], "network off|on");
    return [&e = r.engine(), on] {
        e.app().setInternetReachable(on);
        return StepResult{};
    };
}

Step parseLowMemory(ScenarioRunner& r, const Args& a) {
    arity(a, 0, 0, "low-memory");
    return [&e = r.engine()] {
        e.app().reportLowMemory();
        return StepResult{};
    };
}

Step parseClock(ScenarioRunner& r, const Args& a) {
    arity(a, 1, 1, "clock +HOURS|-HOURS");
    std::string h = a[0];
    // from_chars reads a minus sign but not a plus, so the plus is dropped first: "+1.5" becomes
    // 1.5 hours, a move of 5400 s, and "-2" goes back by 7200 s.
    if (!h.empty() && h[0] == '+') h.erase(0, 1);
    const double hours = number(h, "HOURS");
    return [&e = r.engine(), hours] {
        e.app().moveLocalClock(hours * 3600.0);
        return StepResult{};
    };
}

Step parseStoreSet(ScenarioRunner& r, const Args& a) {
    arity(a, 3, 3, "store-set KEY int|float|string VALUE");
    const std::string key = a[0], type = a[1], value = a[2];
    Engine& e = r.engine();
    if (type == "int") {
        const long v = whole(value, "VALUE");
        // long may be wider than int, and the cast below would then change a larger value without
        // a word.
        if (v < INT32_MIN || v > INT32_MAX) throw ScenarioError("VALUE is outside the int range");
        return [&e, key, v] {
            e.store().setInt(key, static_cast<int>(v));
            return StepResult{};
        };
    }
    if (type == "float") {
        const float v = static_cast<float>(number(value, "VALUE"));
        return [&e, key, v] {
            e.store().setFloat(key, v);
            return StepResult{};
        };
    }
    if (type == "string")
        return [&e, key, value] {
            e.store().setString(key, value);
            return StepResult{};
        };
    throw ScenarioError("usage: store-set KEY int|float|string VALUE");
}

Step parseSay(ScenarioRunner& r, const Args& a) {
    arity(a, 1, 1, "say \"TEXT\"");
    const std::string text = a[0];
    return [&r, text] {
        r.narrate(text);
        return StepResult{};
    };
}

Step parseExpectLog(ScenarioRunner& r, const Args& a) {
    arity(a, 1, 1, "expect-log \"TEXT\"");
    const std::string text = a[0];
    // Registered while parsing, since printNewLines() keeps just the lines that match a watched
    // pattern: without this, lines logged before the step runs would be gone when it looks for
    // them.
    r.watchLog(text);
    return [&r, text] { return r.expectLog(text); };
}

Step parseExpectNoLog(ScenarioRunner& r, const Args& a) {
    arity(a, 1, 1, "expect-no-log \"TEXT\"");
    const std::string text = a[0];
    // Watched from the start for the same reason: an unwatched line would not be in kept_, and the
    // expect would pass although it was logged.
    r.watchLog(text);
    return [&r, text] { return r.expectNoLog(text); };
}

Step parseExpectStore(ScenarioRunner& r, const Args& a) {
    arity(a, 2, 2, "expect-store KEY VALUE|absent");
    const std::string key = a[0], want = a[1];
    return [&e = r.engine(), key, want] {
        // A key without an entry reads as "absent", so the one comparison below serves both forms
        // of the command. The match is exact, and a star has no meaning here.
        std::string found = "absent";
        for (const auto& entry : e.store().entries())
            if (entry.key == key) found = entry.text;
        if (found == want) return StepResult{};
        return failed("expected store " + quoteInput(key) + " = " + shortEscaped(want) +
                      ", found " + escapeControls(found));
    };
}

Step parseExpectScene(ScenarioRunner& r, const Args& a) {
    arity(a, 1, 1, "expect-scene INDEX");
    const long want = whole(a[0], "INDEX");
    return [&e = r.engine(), want] {
        const int found = e.scenes().activeBuildIndex();
        if (found == want) return StepResult{};
        return failed("expected scene " + std::to_string(want) + ", found " +
                      std::to_string(found));
    };
}

Step parseExpectOpened(ScenarioRunner& r, const Args& a) {
    arity(a, 1, 1, "expect-opened URL");
    const std::string want = a[0];
    return [&e = r.engine(), want] {
        const auto& opened = e.app().openedUrls();
        // Passes if the address was opened at some time in the run, not just last. On failure the
        // latest one is shown with a count of the others: after three, "and 2 more".
        if (std::find(opened.begin(), opened.end(), want) != opened.end()) return StepResult{};
        return failed("expected " + shortEscaped(want) + " opened, found " +
                      (opened.empty() ? std::string("none") : shortEscaped(opened.back())) +
                      (opened.size() > 1 ? " and " + std::to_string(opened.size() - 1) + " more"
                                         : std::string()));
    };
}

Step parseExpectText(ScenarioRunner& r, const Args& a) {
    arity(a, 2, 2, "expect-text NAME \"TEXT\"");
    const std::string name = a[0], want = a[1];
    return [&e = r.engine(), name, want] {
        // findAny, as in expect-active, also reaches objects that are switched off, so a text can
        // be checked while it is hidden.
        Object* o = e.findAny(name);
        UiText* text = o ? o->get<UiText>() : nullptr;
        if (!text) return failed("no object " + quoteInput(name) + " with a UI text");
        if (matches(text->text, want)) return StepResult{};
        return failed("expected " + quoteInput(name) + " to read " + quoteInput(want) + ", found " +
                      inQuotes(text->text));
    };
}

Step parseExpectDrawn(ScenarioRunner& r, const Args& a) {
    arity(a, 1, 1, "expect-drawn \"TEXT\"");
    const std::string want = a[0];
    return [&e = r.engine(), want] {
        std::string drawn;
        for (const auto& item : e.gui().drawList())
            if (item.kind == GuiDrawItem::Kind::Label) {
                // One matching label is enough. Those passed on the way are gathered so that a
                // failure can list everything that was there to read.
                if (matches(item.text, want)) return StepResult{};
                drawn += (drawn.empty() ? "" : ", ") + inQuotes(item.text);
            }
        return failed("expected a label " + quoteInput(want) + " in the latest frame, found " +
                      (drawn.empty() ? "no label" : drawn));
    };
}

Step parseExpectActive(ScenarioRunner& r, const Args& a) {
    arity(a, 2, 2, "expect-active NAME on|off");
    const std::string name = a[0];
    const bool want = onOff(a[1], "expect-active NAME on|off");
    return [&e = r.engine(), name, want] {
        // An object expected to be off has to be found first, hence findAny. A missing object is a
        // failure for either state.
        Object* o = e.findAny(name);
        if (!o) return failed("no object " + quoteInput(name));
        if (o->switchedOn() == want) return StepResult{};
        return failed("expected " + quoteInput(name) + " switched " + (want ? "on" : "off") +
                      ", found it " + (want ? "off" : "on"));
    };
}

Step parseExpectField(ScenarioRunner& r, const Args& a) {
    arity(a, 2, 2, "expect-field [PATH:]TYPE.FIELD VALUE");
    const auto [typeFound, fieldName, pathFound] = typeAndMember(a[0]);
    const TypeInfo* type = typeFound;
    const std::string path = pathFound;
    const std::string want = a[1];
    // Shared by both kinds of field. It compares the field's text form exactly, so VALUE must be
    // spelt the way fieldText() writes it.
    const auto compared = [type, want](const std::string& name, const std::string& found) {
        if (found == want) return StepResult{};
        return failed("expected " + type->name + "." + name + " = " + shortEscaped(want) +
                      ", found " + escapeControls(found));
    };
    // Class fields are looked up first, so one hides an instance field of the same name, and a
    // path given with it is not used.
    if (const ClassFieldInfo* field = type->classField(fieldName))  // no component needed
        return [&e = r.engine(), field, compared] {
            return compared(field->name, fieldText(field->type, field->get(e)));
        };
    const FieldInfo* field = type->field(fieldName);
    if (!field) throw ScenarioError(type->name + " has no field " + quoteInput(fieldName));
    return [&e = r.engine(), type, field, compared, path] {
        // The component is searched for when the step runs, as scenes and objects may have changed
        // since parsing.
        Component* c = firstActive(e, *type, path);
        if (!c) return failed(noActive(*type, path));
        return compared(field->name, fieldText(field->type, field->get(*c)));
    };
}

// The built-in commands, in the order docs/scenarios.md describes them.
const struct {
    const char* name;
    // A plain function that takes the runner as an argument, so the table can be constant and
    // shared; addBuiltins() ties it to one runner.
    Step (*parse)(ScenarioRunner&, const Args&);
} kBuiltins[] = {
    {"format", parseFormat},
    {"wait", parseWait},
    {"frames", parseFrames},
    {"step", parseStep},
    {"tap", parseTap},
    {"drag", parseDrag},
    {"finger", parseFinger},
    {"back", parseBack},
    {"key", parseKey},
    {"tap-object", parseTapObject},
    {"press", parsePress},
    {"call", parseCall},
    {"move-player-to", parseMovePlayerTo},
    {"walk", parseWalk},
    {"focus", parseFocus},
    {"network", parseNetwork},
    {"screen", parseScreen},
    {"low-memory", parseLowMemory},
    {"clock", parseClock},
    {"store-set", parseStoreSet},
    {"say", parseSay},
    {"expect-log", parseExpectLog},
    {"expect-no-log", parseExpectNoLog},
    {"expect-store", parseExpectStore},
    {"expect-scene", parseExpectScene},
    {"expect-opened", parseExpectOpened},
    {"expect-text", parseExpectText},
    {"expect-drawn", parseExpectDrawn},
    {"expect-active", parseExpectActive},
    {"expect-field", parseExpectField},
};

}  // namespace

// The stored parsers hold this, and so do the steps they make, through the runner passed on, so
// the runner must stay at its address while they are in use.
void ScenarioRunner::addBuiltins() {
    for (const auto& command : kBuiltins)
        addCommand(command.name,
                   [this, parse = command.parse](const Args& args) { return parse(*this, args); });
}

void ScenarioRunner::narrate(const std::string& text) {
    // At once, with the lines before it: one watching a long run through a pipe sees where it is.
    if (out_) *out_ << "# " << text << std::endl;
}

StepResult ScenarioRunner::expectLog(const std::string& pattern) {
    printNewLines();
    for (std::size_t i = 0; i < kept_.size(); ++i)
        if (matches(kept_[i].text, pattern)) {
            // Read before the erase below removes the entry. It stays as the "after line" of a
            // later failure message.
            logCursor_ = kept_[i].number;
            // No expect looks before its match again.
            kept_.erase(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return {};
        }
    // Taken from the log as a whole, watched or not, to show how far the game got.
    const std::string last =
        logLines_ == 0 ? "no line at all" : "the last line was " + inQuotes(lastLogLine_);
    return failed("expected a log line " + quoteInput(pattern) + " after line " +
                  std::to_string(logCursor_) + " of the log; " + last);
}

// Looks at what was kept since the last expect-log match, up to now, and uses nothing up, so a
// later expect can still match the same lines. Lines logged after this step are not covered.
StepResult ScenarioRunner::expectNoLog(const std::string& pattern) {
    printNewLines();
    for (const LogLine& line : kept_)
        if (matches(line.text, pattern))
            return failed("expected no log line " + quoteInput(pattern) + ", found it at line " +
                          std::to_string(line.number) + " of the log");
    return {};
}

}  // namespace engine::headless
