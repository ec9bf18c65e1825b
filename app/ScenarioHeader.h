#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"

namespace engine::headless {
class ScenarioRunner;
}

// What a scenario's first lines say a run needs before it starts (docs/scenarios.md):
// `seed N`, `audience children|general`, `profile FILE` (relative to the scenario's folder),
// `offline`, `fresh-store` and `region eea|us-state|other`.
struct ScenarioHeader {
    std::optional<std::uint64_t> seed;
    std::string audience;
    std::string region;
    std::string profile;
    bool offline = false;
    bool freshStore = false;
};

// Reads the header of o.scenario into o wherever the command line left it open: a flag given
// wins over its line. The line "FILE:LINE: message" for a bad header line.
std::optional<std::string> readScenarioHeader(Options& o);

// The runner takes the header lines among the first lines; they do nothing when the run plays.
void addHeaderCommands(engine::headless::ScenarioRunner& runner);
