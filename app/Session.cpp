/*
 * Joins an engine, its store and the simulated ads for a run, then starts a scenario or a person's
 * play. Component types are registered and the engine is given its store and scenes;
 * connectSimulator then ties the simulator to the engine's frames, focus and input. Those
 * callbacks hold references, so the engine, store and simulator must stay alive as long as the
 * callbacks can be called. The language functions turn the device's wishes into the name of a
 * strings table that is there.
 */
#include "app/Session.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>

#include "ads/mediation/ParentalGate.h"
#include "ads/mediation/RewardedAddsSettings.h"
#include "ads/registerAdComponents.h"
#include "app/AdCommands.h"
#include "app/ScenarioHeader.h"
#include "engine/core/Engine.h"
#include "engine/registerEngineComponents.h"
#include "engine/scene_io/Strings.h"
#include "engine/store/Store.h"
#include "game/registerGameComponents.h"
#include "game/state/StoredKeys.h"
#include "scenes/SceneIndex.h"
#include "sdk/registerStandIns.h"
#include "sdk/sim/Simulator.h"

void registerAll() {
    engine::registerEngineComponents();
    sdk::registerStandIns();
    ads::registerAdComponents();
    game::registerGameComponents();
}

void setUpEngine(engine::Engine& engine, engine::Store& store, bool online,
                 std::vector<engine::SceneEntry> scenes) {
    engine.attachStore(&store);
    engine.app().setInternetReachable(online);
    engine.app().setLocalClockBase(
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count());
    engine.scenes().setBuildList(std::move(scenes));
    tellGameKeys(engine);
}

void tellGameKeys(engine::Engine& engine) {
    // Replaces the whole list, so a second call leaves no duplicates.
    engine.runState<ads::RewardedRun>().gameKeys.assign(std::begin(game::keys::kAll),
                                                        std::end(game::keys::kAll));
}

std::optional<std::string> loadStrings(engine::Engine& engine, const std::filesystem::path& scenes,
                                       std::string_view language) {
    return engine::strings(engine).load(scenes / engine::Strings::kFolder, language);
}

std::vector<std::string> languageList(std::string_view joined) {
    std::vector<std::string> names;
    while (!joined.empty()) {
        // Without a colon find gives npos, and min turns that into the rest of the text. "de::en"
        // yields "de", then an empty name that is skipped, then "en".
        const std::size_t end = std::min(joined.find(':'), joined.size());
        if (end > 0) names.emplace_back(joined.substr(0, end));
        // The colon goes with the name, but after the last name there is none, and removing more
        // than is left would be undefined.
        joined.remove_prefix(std::min(end + 1, joined.size()));
    }
    return names;
}

std::vector<std::string> environmentLanguages() {
    const char* list = std::getenv("LANGUAGE");
    // getenv gives null for an unset variable, from which a string_view must not be made.
    std::vector<std::string> names = languageList(list ? list : "");
    for (const char* variable : {"LC_ALL", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) names.emplace_back(value);
    return names;
}

std::string firstShipped(const std::filesystem::path& scenes,
                         const std::vector<std::string>& wanted) {
    const std::filesystem::path folder = scenes / engine::Strings::kFolder;
    std::error_code ec;
    for (const std::string& name : wanted) {
        // The order of wanted decides: the first name with a table wins, and one that cannot be
        // looked up counts as having none.
        const std::string language = engine::Strings::shortName(name);
        if (!language.empty() &&
            std::filesystem::is_regular_file(folder / (language + ".json"), ec))
            return language;
    }
    return engine::Strings::kEnglish;
}

void saveAt(engine::Store& store, SavePoint point) {
    // Only Flush asks whether anything is unsaved; the other points write regardless.
    if (point == SavePoint::Flush && !store.hasUnsaved()) return;
    store.save();
}

void connectSimulator(engine::Engine& engine, engine::Store& store, sdk::sim::Simulator& sim) {
    sim.setAppStore(&store);  // the SDKs read the consent keys from the app's own settings
    // Unscaled time, so the simulator's clock does not depend on the game's time scale.
    engine.setBeforeDrain([&] { sim.advanceTo(engine.time().unscaledTime()); });
    engine.app().addFocusListener([&](bool focus) {
        // The simulator hears of the change first, so the save below includes anything it puts
        // into the store on losing focus.
        sim.setFocus(focus);
        if (!focus) saveAt(store, SavePoint::FocusLost);
    });
    engine.input().setInterceptor([&](float x, float y) {
        // Pixels become shares of the screen: x 640 on a screen 1280 wide is 0.5.
        return sim.tap(x / engine.screenWidth(), y / engine.screenHeight());
    });
    // A click on an ad leaves the app: with children only past the parental gate.
    sim.setClickGate([&engine](std::function<void()> click) {
        ads::leaveApp(engine, "an ad's page", std::move(click));
    });
    engine.input().setCover([&] { return sim.coversScreen(); });
    engine.input().setBackInterceptor([&] { return sim.back(); });
}

int playScenario(engine::Engine& engine, sdk::sim::Simulator& sim,
                 const std::filesystem::path& file, engine::headless::RunnerOptions options) {
    engine::headless::ScenarioRunner runner(engine, std::move(options));
    // Both sets of commands must be known before parseFile meets their words in the file.
    addAdCommands(runner, sim);
    addHeaderCommands(runner);
    try {
        runner.parseFile(file);
    } catch (const engine::headless::ScenarioError& e) {
        std::cerr << e.what() << '\n';
        return 2;
    }
    return runner.run(std::cout, std::cerr);
}

void startPlay(engine::Engine& engine, sdk::sim::Simulator& sim, std::vector<std::regex> hide) {
    sim.setViewer({sdk::sim::Viewer::Action::Close, 1e9});
    engine.log().keepLines(false);
    // The patterns move into the sink, which outlives this call; a reference to the parameter
    // would dangle.
    engine.log().addSink([hide = std::move(hide)](std::string_view line) {
        for (const auto& re : hide)
            if (std::regex_search(line.begin(), line.end(), re)) return;
        std::cout << line << std::endl;
    });
    // Loaded last, so that the launch scene's own log lines already pass through the sink.
    engine.scenes().load(scenes::kLaunchScene);
}
