#include "app/ScenarioHeader.h"

#include <charconv>
#include <filesystem>
#include <functional>
#include <sstream>

#include "engine/app/Log.h"
#include "engine/backend/headless/ScenarioRunner.h"
#include "engine/core/FileText.h"
#include "sdk/sim/Profile.h"

using engine::headless::ScenarioError;

namespace {

using Args = std::vector<std::string>;

// Each header line into the header; throws ScenarioError for a bad one.
const struct {
    const char* name;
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
    {"fresh-store",
     [](const Args& a, ScenarioHeader& h) {
         if (!a.empty()) throw ScenarioError("usage: fresh-store");
         h.freshStore = true;
     }},
};

void (*readerOf(const std::string& name))(const Args&, ScenarioHeader&) {
    for (const auto& l : kLines)
        if (name == l.name) return l.read;
    return nullptr;
}

}  // namespace

std::optional<std::uint64_t> seedNamed(const std::string& text) {
    std::uint64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<std::string> readScenarioHeader(Options& o) {
    std::string text;
    if (auto why = engine::readFileText(o.scenario,
                                        engine::headless::ScenarioRunner::kMaxScenarioBytes, text))
        return engine::escapeControls(o.scenario) + ": " + *why;
    std::istringstream in(text);
    ScenarioHeader h;
    int number = 0;
    // The header ends at the first other command; the runner reports any fault past it.
    for (std::string line; std::getline(in, line);) {
        const std::string where = o.scenario + ":" + std::to_string(++number);
        Args words;
        try {
            words = engine::headless::ScenarioRunner::split(line, where);
        } catch (const ScenarioError&) {
            break;
        }
        if (words.empty() || words.front() == "format") continue;
        const auto read = readerOf(words.front());
        if (!read) break;
        try {
            read(Args(words.begin() + 1, words.end()), h);
        } catch (const ScenarioError& e) {
            return where + ": " + e.what();
        }
    }
    if (h.seed && !o.seedGiven) o.seed = *h.seed;
    if (o.audience.empty()) o.audience = h.audience;
    if (o.region.empty()) o.region = h.region;
    if (o.profile.empty() && !h.profile.empty()) {
        const std::filesystem::path profile(h.profile);
        o.profile =
            (profile.is_absolute() ? profile
                                   : std::filesystem::path(o.scenario).parent_path() / profile)
                .string();
    }
    o.offline = o.offline || h.offline;
    o.freshStore = h.freshStore;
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
