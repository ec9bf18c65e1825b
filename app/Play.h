#pragma once

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/backend/headless/ScenarioRunner.h"
#include "engine/core/SceneManager.h"
#include "sdk/sim/Profile.h"

// One line on standard error about a fault.
void reportLine(const std::string& line);

// What a run reads before it starts; a bad one ends the run with its line and exit status 2.
struct RunInputs {
    sdk::sim::Profile profile = sdk::sim::Profile::builtIn();
    std::vector<std::regex> hide;
    std::vector<engine::SceneEntry> scenes;
};

// How the options play a scenario; afterFrame lets a window draw each scripted frame.
engine::headless::RunnerOptions runnerOptions(const Options& o, std::vector<std::regex> hide,
                                              std::function<void()> afterFrame);

// One run of the game, headless or in the window: the store, the engine, the simulated ad
// networks and the scenes. Returns the exit status of docs/scenarios.md.
int play(const Options& o);
