// xmaspark: the game's command line. Runs the game headless from a scenario, in a desktop
// window, or prints the stored settings of a data folder.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <regex>
#include <sstream>

#include "ads/mediation/AdAudience.h"
#include "ads/mediation/KitCounts.h"
#include "app/AdReport.h"
#include "app/Audit.h"
#include "app/Session.h"
#ifdef XP_DESKTOP
#include "app/AdOverlay.h"
#include "engine/backend/desktop/Desktop.h"
#endif
#include "ads/registerAdComponents.h"
#include "engine/app/Log.h"
#include "engine/backend/headless/ScenarioRunner.h"
#include "engine/core/Engine.h"
#include "engine/registerEngineComponents.h"
#include "engine/scene_io/Registry.h"
#include "engine/scene_io/SceneLoader.h"
#include "engine/store/Store.h"
#include "game/registerGameComponents.h"
#include "sdk/registerStandIns.h"
#include "sdk/sim/Simulator.h"

namespace {

struct Options {
    bool headless = false;
    std::string scenario;
    std::string scenes = XP_SOURCE_DIR "/scenes";
    std::string data;
    std::string profile;
    std::uint64_t seed = 1;
    bool timestamps = false;
    bool offline = false;
    std::vector<std::string> hide;
    std::string screenshot;
    std::string soundOut;
    bool muted = false;
    bool frameStats = false;
    double after = 0;
    std::string audience;  // "" leaves each scene's setting
    std::string adReport;
};

std::filesystem::path dataDir(const Options& o) {
    return o.data.empty() ? engine::Store::defaultDataDir() : std::filesystem::path(o.data);
}

void reportLine(const std::string& line) {
    std::cerr << line << '\n';
}

int printStore(const Options& o, const std::string& command, const std::string& key) {
    const auto store = engine::Store::openToRead(dataDir(o) / engine::Store::kFileName, reportLine);
    if (!store) return 1;
    for (const auto& entry : store->entries()) {
        if (command == "get") {
            if (entry.key != key) continue;
            std::cout << entry.text << '\n';
            return 0;
        }
        const char* type = entry.type == engine::Store::Entry::Type::Int     ? "int"
                           : entry.type == engine::Store::Entry::Type::Float ? "float"
                                                                             : "string";
        std::cout << entry.key << '\t' << type << '\t' << entry.text << '\n';
    }
    if (command == "get") {
        std::cerr << "no stored setting \"" << key << "\"\n";
        return 1;
    }
    return 0;
}

const char* kindName(engine::FieldKind kind) {
    using K = engine::FieldKind;
    switch (kind) {
        case K::Bool:
            return "bool";
        case K::Int:
            return "int";
        case K::Float:
            return "float";
        case K::String:
            return "string";
        case K::Vec3:
            return "vector";
        case K::Color:
            return "colour";
        case K::Enum:
            return "enum";
        case K::Object:
            return "object";
        case K::Component:
            return "component";
        case K::Texture:
            return "texture";
        case K::Skin:
            return "skin";
        case K::Font:
            return "font";
        case K::AnimationClip:
            return "animation clip";
        case K::AudioClip:
            return "audio clip";
        case K::List:
            return "list";
    }
    return "?";
}

// One field's line: its name and type, with "class-wide" for a field of the type itself.
void printField(const engine::Registry& registry, const std::string& name,
                const engine::FieldType& type, bool classWide) {
    std::cout << "  " << name << ": ";
    if (type.kind == engine::FieldKind::List)
        std::cout << "list of " << kindName(type.element);
    else
        std::cout << kindName(type.kind);
    if (type.kind == engine::FieldKind::Enum) {
        std::cout << " (";
        for (std::size_t i = 0; i < type.enumNames.size(); ++i)
            std::cout << (i ? " | " : "") << type.enumNames[i];
        std::cout << ")";
    }
    if (const auto* target = registry.find(type.component)) std::cout << " " << target->name;
    if (classWide) std::cout << ", class-wide";
    std::cout << '\n';
}

// Every registered component type with its fields and operations, for people writing scenes.
int printComponents() {
    const auto& registry = engine::Registry::global();
    std::vector<const engine::TypeInfo*> types;
    for (const auto& t : registry.types()) types.push_back(t.get());
    std::sort(types.begin(), types.end(), [](auto* a, auto* b) { return a->name < b->name; });
    for (const engine::TypeInfo* t : types) {
        std::cout << t->name << '\n';
        for (const auto& f : t->classFields) printField(registry, f.name, f.type, true);
        for (const auto& f : t->fields) printField(registry, f.name, f.type, false);
        for (const auto& op : t->operations) {
            static const char* args[] = {"", "int", "float", "string"};
            std::cout << "  " << op.name << "(" << args[static_cast<int>(op.arg)] << ")\n";
        }
    }
    return 0;
}

// What a run reads before it starts; a bad one ends the run with its line and exit status 2.
struct RunInputs {
    sdk::sim::Profile profile = sdk::sim::Profile::builtIn();
    std::vector<std::regex> hide;
    std::vector<engine::SceneEntry> scenes;
};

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
    auto list = engine::readBuildList(std::filesystem::path(o.scenes) / "build.json");
    if (auto* error = std::get_if<std::string>(&list)) {
        reportLine(*error);
        return std::nullopt;
    }
    in.scenes = std::get<std::vector<engine::SceneEntry>>(std::move(list));
    return in;
}

// How the options play a scenario; afterFrame lets a window draw each scripted frame.
engine::headless::RunnerOptions runnerOptions(const Options& o, std::vector<std::regex> hide,
                                              std::function<void()> afterFrame) {
    engine::headless::RunnerOptions options;
    options.timestamps = o.timestamps;
    options.hide = std::move(hide);
    options.afterFrame = std::move(afterFrame);
    return options;
}

#ifdef XP_DESKTOP
// The window: a person plays, or a scenario's frames are drawn as they run.
int playInWindow(engine::Engine& engine, sdk::sim::Simulator& sim, const Options& o,
                 RunInputs& in) {
    engine::desktop::DesktopOptions window;
    window.title = "Christmas Park";
    window.screenshot = o.screenshot;
    window.screenshotAfter = o.after;
    window.assets = o.scenes;
    window.sound = {o.soundOut, o.muted};
    window.frameStats = o.frameStats;
    engine::desktop::Desktop desktop(engine, window);
    if (auto error = desktop.open()) {
        reportLine(*error);
        return 2;
    }
    AdOverlay ads(engine, sim, in.profile);
    desktop.setOverlayPainter([&ads](engine::gl::Painter& p) { ads.paint(p); });
    if (!o.scenario.empty()) {
        const int status =
            playScenario(engine, sim, o.scenario,
                         runnerOptions(o, std::move(in.hide), [&desktop] { desktop.present(); }));
        if (status == 2) return status;
        return std::max(status, desktop.finish());
    }
    startPlay(engine, sim, std::move(in.hide));
    return desktop.run();
}
#endif

// xmaspark audit [--audience children|general] [--scenes DIR]
int auditScenes(const Options& o) {
    std::optional<bool> children;
    if (!o.audience.empty()) children = o.audience == "children";
    return audit(o.scenes, children, std::cout, std::cerr);
}

// One run of the game: the store, the engine, the simulated ad networks and the scenes.
int play(const Options& o) {
    std::optional<RunInputs> in = readInputs(o);
    if (!in) return 2;
    if (!o.audience.empty()) ads::AdAudience::commandLine = ads::audienceNamed(o.audience);
#ifndef XP_DESKTOP
    if (!o.headless) {
        std::cerr << "xmaspark: the desktop window is not available in this build; run headless "
                     "with: xmaspark --headless --scenario FILE\n";
        return 2;
    }
#endif
    std::string lockError;
    const auto lock = engine::FolderLock::take(dataDir(o), lockError);
    if (!lock) {
        reportLine("xmaspark: " + lockError);
        return 2;
    }
    auto store = engine::Store::open(dataDir(o) / engine::Store::kFileName, reportLine);
    engine::Engine engine(engine::EngineConfig{.seed = o.seed});
    setUpEngine(engine, *store, !o.offline, std::move(in->scenes));
    sdk::sim::Simulator sim(
        engine.mainThread(), [&engine] { return engine.app().internetReachable(); }, in->profile,
        o.seed);
    connectSimulator(engine, *store, sim);

#ifdef XP_DESKTOP
    const int status = o.headless ? playScenario(engine, sim, o.scenario,
                                                 runnerOptions(o, std::move(in->hide), nullptr))
                                  : playInWindow(engine, sim, o, *in);
#else
    const int status =
        playScenario(engine, sim, o.scenario, runnerOptions(o, std::move(in->hide), nullptr));
#endif
    if (status == 2) return status;
    if (const auto& error = engine.scenes().launchError()) {
        reportLine(*error);  // nothing was played
        return 2;
    }
    engine.clear();  // adapters let go of the SDKs while the simulator still runs
    store->save();
    // Progress that did not reach the file is a failed run, after the store's own line.
    if (status == 0 && store->aSaveFailed()) return 3;
    if (!o.adReport.empty())
        if (auto error = writeAdReport(o.adReport, sim, ads::kitCounts())) {
            reportLine(*error);
            return 2;
        }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    engine::registerEngineComponents();
    sdk::registerStandIns();
    ads::registerAdComponents();
    game::registerGameComponents();
    Options o;
    CLI::App cli{"Christmas Park: a children's Christmas park game with its own ad kit."};
    cli.set_version_flag("--version", XP_VERSION);
    CLI::Option* headless =
        cli.add_flag("--headless", o.headless, "Run without a window, from a scenario");
    cli.add_option("--scenario", o.scenario, "Scenario file to play, headless or in the window")
        ->check(CLI::ExistingFile);
    cli.add_option("--scenes", o.scenes, "Folder with the build list (build.json) and scenes")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--data", o.data,
                   "Folder of the stored settings (default: the user's data folder)");
    cli.add_option("--profile", o.profile, "Ad network profile (JSON)")->check(CLI::ExistingFile);
    cli.add_option("--seed", o.seed, "Seed of every random draw");
    cli.add_flag("--timestamps", o.timestamps, "Prefix each log line with the game time");
    cli.add_flag("--offline", o.offline, "Start with the internet unreachable");
    cli.add_option("--ad-report", o.adReport,
                   "At the end of the run, write what the ad networks did to this JSON file");
    cli.add_option("--audience", o.audience, "Who the ads are for, over the scenes' setting")
        ->check(CLI::IsMember({"children", "general"}));
    cli.add_option("--hide", o.hide, "Leave log lines matching this pattern out of the output")
        ->allow_extra_args(false);
    CLI::Option* screenshot =
        cli.add_option("--screenshot", o.screenshot,
                       "Save the window's frame at --after seconds as a PNG file, then quit")
            ->excludes(headless);
    cli.add_option("--after", o.after, "Seconds of game time before the screenshot (default 0)")
        ->needs(screenshot)
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--sound-out", o.soundOut,
                   "Write the window's sound to this WAV file, frame by frame, not to a device")
        ->excludes(headless);
    cli.add_flag("--frame-stats", o.frameStats,
                 "At the end, print the frames shown, the time to draw one and draw calls a frame")
        ->excludes(headless);
    cli.add_flag("--muted", o.muted, "Start the window with the sound muted (M toggles it)")
        ->excludes(headless);

    std::string storeCommand, storeKey;
    CLI::App* storeCli = cli.add_subcommand("store", "Print the stored settings of a data folder");
    storeCli->add_option("command", storeCommand, "list | get")
        ->required()
        ->check(CLI::IsMember({"list", "get"}));
    storeCli->add_option("key", storeKey, "The key, for get");
    storeCli->fallthrough();

    CLI::App* auditCli = cli.add_subcommand(
        "audit", "Print every place in the scenes that breaks the rules for children's ads");
    auditCli->fallthrough();

    std::string reportFile;
    CLI::App* reportCli = cli.add_subcommand("report", "Print an --ad-report file as a table");
    reportCli->add_option("file", reportFile, "The JSON file --ad-report wrote")->required();

    CLI::App* componentsCli = cli.add_subcommand(
        "components", "List the component types scenes can use, with their fields");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version end well; every other fault with the command line is exit status 2.
        std::ostringstream out, err;
        const int code = cli.exit(e, out, err);
        std::cout << out.str();
        std::istringstream lines(err.str());
        for (std::string line; std::getline(lines, line);)
            std::cerr << engine::escapeControls(line) << '\n';
        return code == 0 ? 0 : 2;
    }

    if (*componentsCli) return printComponents();
    if (*auditCli) return auditScenes(o);
    if (*reportCli) return printAdReport(reportFile, std::cout, std::cerr);

    if (*storeCli) {
        if (storeCommand == "get" && storeKey.empty()) {
            std::cerr << "store get: which KEY?\n";
            return 2;
        }
        return printStore(o, storeCommand, storeKey);
    }
    if (o.headless && o.scenario.empty()) {
        std::cerr << "--headless needs --scenario FILE\n";
        return 2;
    }
    const bool display =
        std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
    if (!o.headless && !display) {
        std::cerr << "xmaspark: no display to open the window on; run headless with: xmaspark "
                     "--headless --scenario FILE (see scenarios/)\n";
        return 2;
    }
    return play(o);
}
