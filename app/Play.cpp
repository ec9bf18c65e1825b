/*
 * Carries one run from its options to its exit status. The inputs are read first, then the store
 * is opened, the engine and the ad simulator are built on it, and the scenario or the window
 * plays. Afterwards the engine is cleared, the progress saved and the status settled. Each step
 * relies on the ones before it, and a failure during setup returns 2 before anything is played.
 */
#include "app/Play.h"

#include <iostream>
#include <memory>
#include <optional>

#include "ads/mediation/AdAudience.h"
#include "ads/mediation/AddsIdsAll.h"
#include "ads/mediation/KitCounts.h"
#include "app/AdReport.h"
#include "app/ScenarioHeader.h"
#include "app/Session.h"
#include "app/StopSignals.h"
#include "app/Window.h"
#include "engine/core/Engine.h"
#include "engine/scene_io/SceneLoader.h"
#include "engine/store/Store.h"
#include "sdk/sim/Profile.h"
#include "sdk/sim/Simulator.h"

void reportLine(const std::string& line) {
    std::cerr << line << '\n';
}

engine::headless::RunnerOptions runnerOptions(const Options& o, std::vector<std::regex> hide,
                                              std::function<void()> afterFrame) {
    engine::headless::RunnerOptions options;
    options.timestamps = o.timestamps;
    options.hide = std::move(hide);
    options.afterFrame = std::move(afterFrame);
    return options;
}

namespace {

// Reads the profile, the hide patterns and the scene list in that order and stops at the first bad
// one, after reporting it. Without a named profile the built-in one stays.
std::optional<RunInputs> readInputs(const Options& o) {
    RunInputs in;
    try {
        if (!o.profile.empty()) in.profile = sdk::sim::Profile::load(o.profile);
        for (const auto& pattern : o.hide) in.hide.emplace_back(pattern);
    } catch (const sdk::sim::ProfileError& e) {
        reportLine(e.what());
        return std::nullopt;
    } catch (const std::regex_error& e) {
        reportLine(std::string("--hide: not a regular expression (") + e.what() + ")");
        return std::nullopt;
    }
    // The result holds either an error text or the scene entries, so the text must be ruled out
    // before std::get takes the entries.
    auto list = engine::readBuildList(std::filesystem::path(o.scenes) / "build.json");
    if (auto* error = std::get_if<std::string>(&list)) {
        reportLine(*error);
        return std::nullopt;
    }
    in.scenes = std::get<std::vector<engine::SceneEntry>>(std::move(list));
    return in;
}

}  // namespace

int play(const Options& given) {
    // A copy, because the scenario's header is read into the options. This has to come before
    // readInputs and the store choice, which use the result.
    Options o = given;
    if (!o.scenario.empty())
        if (auto error = readScenarioHeader(o)) {
            reportLine(*error);
            return 2;
        }
    std::optional<RunInputs> in = readInputs(o);
    if (!in) return 2;
    // Declared before the store so that it is destroyed after it: the folder stays locked until
    // the store is gone. A store in memory takes no lock.
    std::unique_ptr<engine::FolderLock> lock;
    std::unique_ptr<engine::Store> store;
    if (storeInMemory(o)) {
        store = std::make_unique<engine::Store>();
    } else {
        const std::filesystem::path data = dataDir(o);
        if (data.empty()) {
            reportLine(kNoDataFolder);
            return 2;
        }
        std::string lockError;
        lock = engine::FolderLock::take(data, lockError);
        if (!lock) {
            reportLine("xmaspark: " + lockError);
            return 2;
        }
        store = engine::Store::open(data / engine::Store::kFileName, reportLine);
        if (!store) return 2;  // after its line: a link or another odd file where the store goes
    }
    // The engine and the simulator get the same seed, so one number sets both.
    engine::Engine engine(engine::EngineConfig{.seed = o.seed});
    setUpEngine(engine, *store, !o.offline, std::move(in->scenes));
    if (!o.audience.empty())
        engine.runState<ads::AudienceChoice>().audience = ads::audienceNamed(o.audience);
    if (!o.platform.empty())
        engine.runState<ads::PlatformChoice>().platform = *ads::platformNamed(o.platform);
    sdk::sim::Simulator sim(
        engine, [&engine] { return engine.app().internetReachable(); }, in->profile, o.seed);
    // When no region comes back, setRegion is not called and the simulator keeps the one it
    // started with.
    if (auto region = sdk::sim::regionNamed(o.region)) sim.setRegion(*region);
    connectSimulator(engine, *store, sim);
    // Headless runs read English unless asked: a machine's own language never changes a
    // scenario's texts.
    const std::string language = !o.language.empty() || o.headless || !o.scenario.empty()
                                     ? o.language
                                     : firstShipped(o.scenes, environmentLanguages());
    if (auto error = loadStrings(engine, o.scenes, language)) {
        reportLine(*error);
        return 2;
    }
    // Named so that it lives until play returns, covering the run and the last save; a temporary
    // would be gone at once.
    const StopSignals stop(engine.app());

    // The scene list was already moved into the engine, so the window must not count on
    // in->scenes.
    const int status = o.headless ? playScenario(engine, sim, o.scenario,
                                                 runnerOptions(o, std::move(in->hide), nullptr))
                                  : playInWindow(engine, sim, *store, o, *in);
    // Status 2 leaves before the save at quit; other statuses, failed runs included, go on to it.
    if (status == 2) return status;
    if (const auto& error = engine.scenes().launchError()) {
        reportLine(*error);  // nothing was played
        return 2;
    }
    engine.clear();  // adapters let go of the SDKs while the simulator still runs
    // Must come before the aSaveFailed checks below, so that they take in this last save as well.
    saveAt(*store, SavePoint::Quit);
    // Stopped from outside: saved as at a quit. A scenario cut short ends with the shell's status
    // for the signal; a person's play in the window ends as when they close it.
    if (const int signal = StopSignals::caught()) {
        reportLine(std::string("xmaspark: stopped by ") + StopSignals::name(signal) +
                   (store->aSaveFailed() ? "" : "; progress saved"));
        // SIGINT, number 2, gives 130 and SIGTERM, number 15, gives 143. This return comes ahead
        // of status 3 and of the ad report.
        if (!o.scenario.empty()) return 128 + signal;
    }
    // Progress that did not reach the file is a failed run, after the store's own line.
    if (status == 0 && store->aSaveFailed()) return 3;
    // A run that ended with a status such as 1 still gets its report; a report that cannot be
    // written replaces that status with 2.
    if (!o.adReport.empty())
        if (auto error = writeAdReport(o.adReport, sim, engine.runState<ads::KitCounts>())) {
            reportLine(*error);
            return 2;
        }
    return status;
}
