#pragma once

#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/headless/ScenarioRunner.h"
#include "engine/core/SceneManager.h"

namespace engine {
class Engine;
class Store;
}  // namespace engine
namespace sdk::sim {
class Simulator;
}

// What every way of playing (headless, the window, the web page) does the same.

// The platform as the game sees it at launch: the store, reachability, the local clock, the scenes.
void setUpEngine(engine::Engine& engine, engine::Store& store, bool online,
                 std::vector<engine::SceneEntry> scenes);

// The app's own save points, the same for every way of playing; this is the one place that writes
// the store for the app (the ad kit saves on its own, when it first seeds the wallet and right
// after it credits a reward).
enum class SavePoint {
    FocusLost,  // a backgrounded phone may end the game without warning
    Quit,       // a clean quit, once the game's objects are gone
    Flush,      // the web page, every half second: a tab closes without warning
};
// Writes the store; at Flush only when something is unsaved, so an idle page saves nothing.
void saveAt(engine::Store& store, SavePoint point);

// Loads the scenes folder's strings table for `language` (a device's name of it will do; one
// the folder lacks falls back to English). The line naming the faulty file when one is bad.
std::optional<std::string> loadStrings(engine::Engine& engine, const std::filesystem::path& scenes,
                                       std::string_view language);
// "de_DE:fr:en" -> {"de_DE", "fr", "en"}: a list of languages as LANGUAGE gives it.
std::vector<std::string> languageList(std::string_view joined);
// The device's languages in order of choice: LANGUAGE's list, then LC_ALL, then LANG.
std::vector<std::string> environmentLanguages();
// The first of `wanted` the scenes folder has a table for; English when none.
std::string firstShipped(const std::filesystem::path& scenes,
                         const std::vector<std::string>& wanted);

// The simulated ad networks follow the engine's time and focus, and see taps and the back key
// before the game.
void connectSimulator(engine::Engine& engine, engine::Store& store, sdk::sim::Simulator& sim);

// Plays the scenario file with the ad commands: 2 after one line on standard error when the file
// does not parse, else the runner's status (docs/scenarios.md).
int playScenario(engine::Engine& engine, sdk::sim::Simulator& sim,
                 const std::filesystem::path& file, engine::headless::RunnerOptions options);

// A person plays: they are the ads' viewer (an ad stays until they close or skip it), the log
// goes to standard output as it comes, less the lines matching `hide`, and the launch scene loads.
void startPlay(engine::Engine& engine, sdk::sim::Simulator& sim, std::vector<std::regex> hide);
