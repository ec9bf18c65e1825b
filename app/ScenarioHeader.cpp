/*
 * Reads the leading lines of a scenario file and merges them into the run's options. One table
 * ties each header word to a function that checks its arguments and stores them, and both users go
 * through it: readHeaderLines before the run starts, and addHeaderCommands for the runner's own
 * parse. A bad argument is thrown as a ScenarioError and comes back from readHeaderLines as a
 * message with file and line. When the header names scenes, the folder's files are hashed afresh
 * and compared with the recorded digests, and a difference makes readScenarioHeader return an
 * error.
 */
#include "app/ScenarioHeader.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/backend/headless/ScenarioRunner.h"
#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "sdk/sim/Profile.h"

using engine::headless::ScenarioError;

namespace {

using Args = std::vector<std::string>;

// Each header line into the header; throws ScenarioError for a bad one.
const struct {
    const char* name;
    // A plain function pointer, so a reader captures nothing and works on its two parameters
    // alone; addHeaderCommands relies on that to run it against a throwaway header.
    void (*read)(const Args&, ScenarioHeader&);
} kLines[] = {
    {"seed",
     [](const Args& a, ScenarioHeader& h) {
         const std::optional<std::uint64_t> seed = a.size() == 1 ? seedNamed(a[0]) : std::nullopt;
         if (!seed) throw ScenarioError("usage: seed N (a whole number from 0)");
         h.seed = seed;
     }},
    {"audience",
     [](const Args& a, ScenarioHeader& h) {
         if (a.size() != 1 || (a[0] != "children" && a[0] != "general"))
             throw ScenarioError("usage: audience children|general");
         h.audience = a[0];
     }},
    {"region",
     [](const Args& a, ScenarioHeader& h) {
         if (a.size() != 1 || !sdk::sim::regionNamed(a[0]))
             throw ScenarioError("usage: region eea|us-state|other");
         h.region = a[0];
     }},
    {"profile",
     [](const Args& a, ScenarioHeader& h) {
         if (a.size() != 1 || a[0].empty())
             throw ScenarioError("usage: profile FILE (relative to the scenario)");
         h.profile = a[0];
     }},
    {"offline",
     [](const Args& a, ScenarioHeader& h) {
         if (!a.empty()) throw ScenarioError("usage: offline");
         h.offline = true;
     }},
    {"language",
     [](const Args& a, ScenarioHeader& h) {
         if (a.size() != 1 || a[0].empty())
             throw ScenarioError("usage: language NAME (en, de, ...)");
         h.language = a[0];
     }},
    {"scenes",
     [](const Args& a, ScenarioHeader& h) {
         if (a.empty() || a[0].empty())
             throw ScenarioError("usage: scenes DIR FILE=DIGEST... (DIR relative to the scenario)");
         h.scenes = a[0];
         for (std::size_t i = 1; i < a.size(); ++i) {
             // The last '=' splits, so a file name may hold one itself: "a=b.json=0f" gives
             // "a=b.json" and "0f". An '=' in first place would leave no file name and is refused.
             const std::size_t at = a[i].rfind('=');
             if (at == std::string::npos || at == 0)
                 throw ScenarioError(
                     "usage: scenes DIR FILE=DIGEST... (DIR relative to the scenario)");
             h.sceneDigests.emplace_back(a[i].substr(0, at), a[i].substr(at + 1));
         }
     }},
    {"fresh-store",
     [](const Args& a, ScenarioHeader& h) {
         if (!a.empty()) throw ScenarioError("usage: fresh-store");
         h.freshStore = true;
     }},
};

// Null for a word that is no header command, which is how readHeaderLines finds the end of the
// header.
void (*readerOf(const std::string& name))(const Args&, ScenarioHeader&) {
    for (const auto& l : kLines)
        if (name == l.name) return l.read;
    return nullptr;
}

// The files whose digests differ, or that only one side has: "park.json, skate.json (missing)".
std::optional<std::string> differing(
    const std::vector<std::pair<std::string, std::string>>& recorded,
    const std::vector<std::pair<std::string, std::string>>& found) {
    using Digests = std::vector<std::pair<std::string, std::string>>;
    const auto digestOf = [](const Digests& list, const std::string& file) -> const std::string* {
        for (const auto& entry : list)
            if (entry.first == file) return &entry.second;
        return nullptr;
    };
    // Recorded a=1, b=2 against found a=3, c=4 gives "a, b (missing), c (not recorded)": the first
    // loop covers the recorded files, the second adds those found only now.
    std::string names;
    const auto add = [&](const std::string& name) { names += (names.empty() ? "" : ", ") + name; };
    for (const auto& entry : recorded) {
        const std::string* now = digestOf(found, entry.first);
        if (!now)
            add(entry.first + " (missing)");
        else if (*now != entry.second)
            add(entry.first);
    }
    for (const auto& entry : found)
        if (!digestOf(recorded, entry.first)) add(entry.first + " (not recorded)");
    if (names.empty()) return std::nullopt;
    return names;
}

}  // namespace

std::optional<std::uint64_t> seedNamed(const std::string& text) {
    std::uint64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end must be the text's own end, or "12x" would pass as 12. A sign, a leading space or a
    // number past 64 bits fails in from_chars.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::vector<std::pair<std::string, std::string>> sceneDigests(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    std::vector<std::pair<std::string, std::string>> digests;
    // Errors go into ec instead of being thrown: a folder that cannot be opened gives an empty
    // list, and every recorded file then counts as missing.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::ifstream in(it->path(), std::ios::binary);
        // 64-bit FNV-1a: a change to any byte shows, which is all a replay needs to know.
        std::uint64_t hash = 14695981039346656037ull;
        // The cast matters where char is signed: a byte from 0x80 up would be sign-extended and
        // disturb the hash's upper bits, giving another digest than on a platform with unsigned
        // char.
        for (char c; in.get(c);) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        // Sixteen hex digits and the closing null.
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
        // Forward slashes on every platform, so that a recording's names match wherever it is
        // replayed.
        digests.emplace_back(fs::relative(it->path(), dir, ec).generic_string(), hex);
    }
    // The directory walk has no fixed order; sorting makes the same folder give the same list.
    std::sort(digests.begin(), digests.end());
    return digests;
}

std::variant<ScenarioHeader, std::string> readHeaderLines(const std::string& file) {
    std::string text;
    if (auto why =
            engine::readFileText(file, engine::headless::ScenarioRunner::kMaxScenarioBytes, text))
        return engine::escapeControls(file) + ": " + *why;
    std::istringstream in(text);
    ScenarioHeader h;
    int number = 0;
    // The header ends at the first other command; the runner reports any fault past it.
    for (std::string line; std::getline(in, line);) {
        // Counts blank lines too, so the number in a message is the line's place in the file.
        const std::string where = file + ":" + std::to_string(++number);
        Args words;
        try {
            words = engine::headless::ScenarioRunner::split(line, where);
        } catch (const ScenarioError&) {
            break;
        }
        // Blank lines and the format line are passed over without ending the header.
        if (words.empty() || words.front() == "format") continue;
        const auto read = readerOf(words.front());
        if (!read) break;
        // Kept for readScenarioHeader, which finds a digest mismatch only after the lines have
        // been read.
        if (words.front() == "scenes") h.scenesLine = number;
        try {
            read(Args(words.begin() + 1, words.end()), h);
        } catch (const ScenarioError& e) {
            return where + ": " + e.what();
        }
    }
    return h;
}

std::optional<std::string> readScenarioHeader(Options& o) {
    auto read = readHeaderLines(o.scenario);
    if (auto* error = std::get_if<std::string>(&read)) return *error;
    const ScenarioHeader& h = std::get<ScenarioHeader>(read);
    // A seed in the options cannot show whether it was given, as an empty string does for the
    // texts below; seedGiven does.
    if (h.seed && !o.seedGiven) o.seed = *h.seed;
    if (o.audience.empty()) o.audience = h.audience;
    if (o.region.empty()) o.region = h.region;
    // A relative name counts from the scenario's folder, not the current one: "p.json" in
    // runs/a.txt becomes runs/p.json.
    if (o.profile.empty() && !h.profile.empty()) {
        const std::filesystem::path profile(h.profile);
        o.profile =
            (profile.is_absolute() ? profile
                                   : std::filesystem::path(o.scenario).parent_path() / profile)
                .string();
    }
    // The header can take a run offline but has no word to bring it back online.
    o.offline = o.offline || h.offline;
    o.freshStore = h.freshStore;
    if (o.language.empty()) o.language = h.language;
    if (!h.scenes.empty()) {
        const std::filesystem::path dir(h.scenes);
        if (!o.scenesGiven)
            o.scenes =
                (dir.is_absolute() ? dir : std::filesystem::path(o.scenario).parent_path() / dir)
                    .string();
        // Compares the folder the run will use, so a --scenes folder may lie elsewhere but must
        // hold the same files as the recorded one.
        if (auto differ = differing(h.sceneDigests, sceneDigests(o.scenes)))
            return o.scenario + ":" + std::to_string(h.scenesLine) + ": the scenes in " + o.scenes +
                   " differ from the recorded ones (" + h.scenes + "): " + *differ;
    }
    return std::nullopt;
}

void addHeaderCommands(engine::headless::ScenarioRunner& runner) {
    for (const auto& l : kLines)
        runner.addLeadingCommand(l.name, [read = l.read](const Args& args) {
            ScenarioHeader ignored;
            read(args, ignored);
            return [] { return engine::headless::StepResult{}; };
        });
}
