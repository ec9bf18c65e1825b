#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Options.h"

namespace engine::headless {
class ScenarioRunner;
}

// What a scenario's first lines say a run needs before it starts (docs/scenarios.md):
// `seed N`, `audience children|general`, `profile FILE` (relative to the scenario's folder),
// `offline`, `fresh-store`, `region eea|us-state|other`, `language NAME` (the texts' language;
// English without it) and `scenes DIR FILE=DIGEST...` (a recording on a maker's own scenes: the
// folder, relative to the scenario, and each file's digest).
struct ScenarioHeader {
    std::optional<std::uint64_t> seed;
    std::string audience;
    std::string region;
    std::string profile;
    bool offline = false;
    bool freshStore = false;
    std::string language;
    std::string scenes;
    std::vector<std::pair<std::string, std::string>> sceneDigests;
    int scenesLine = 0;
};

// Each file of a scenes folder (its subfolders too) by its path in it, with a digest of its
// bytes, in path order.
std::vector<std::pair<std::string, std::string>> sceneDigests(const std::filesystem::path& dir);

// Reads the header of o.scenario into o wherever the command line left it open: a flag given
// wins over its line. The line "FILE:LINE: message" for a bad header line.
std::optional<std::string> readScenarioHeader(Options& o);

// The runner takes the header lines among the first lines; they do nothing when the run plays.
void addHeaderCommands(engine::headless::ScenarioRunner& runner);
