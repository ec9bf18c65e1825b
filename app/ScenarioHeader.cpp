#include "app/ScenarioHeader.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/backend/headless/ScenarioRunner.h"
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
         std::uint64_t v = 0;
         const std::string& t = a.empty() ? "" : a[0];
         auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
         if (a.size() != 1 || t.empty() || ec != std::errc() || end != t.data() + t.size())
             throw ScenarioError("usage: seed N (a whole number from 0)");
         h.seed = v;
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

std::optional<std::string> readScenarioHeader(Options& o) {
    std::ifstream in(o.scenario, std::ios::binary);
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
