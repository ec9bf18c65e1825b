// xmaspark and xmaspark-headless: the game's command line. Runs the game headless from a
// scenario, in a desktop window (xmaspark only), or prints what a data folder or the scenes hold.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/AdReport.h"
#include "app/Audit.h"
#include "app/Listings.h"
#include "app/Options.h"
#include "app/Play.h"
#include "app/ScenarioHeader.h"
#include "app/Session.h"
#include "app/Window.h"
#include "engine/core/Log.h"

namespace {

constexpr std::size_t kMaxLine = 200;  // characters of a command-line fault's line

// xmaspark audit [--audience children|general] [--scenes DIR]
int auditScenes(const Options& o) {
    // Left empty without --audience, which is a different answer from false: false means general
    // was asked for.
    std::optional<bool> children;
    if (!o.audience.empty()) children = o.audience == "children";
    return audit(o.scenes, children, std::cout, std::cerr);
}

// Edits that turn one word into the other (letters added, dropped, changed or swapped).
std::size_t distance(const std::string& a, const std::string& b) {
    // d[i][j] is the number of edits between the first i letters of a and the first j of b, so the
    // last cell holds the answer.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    // Against an empty word, the only way is to drop or add every letter.
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The cheapest of dropping a letter, adding one, or changing one, where equal letters
            // cost nothing.
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                                d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            // Two neighbours swapped count as one edit: "sede" and "seed" share "se", and the
            // swapped pair adds 1 to d[2][2], giving 1 where two changes would give 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

// The commands and flags of the command line a mistyped word was most likely meant as.
std::optional<std::string> meant(const CLI::App& cli, const std::vector<std::string>& words) {
    std::vector<std::string> known;
    auto flags = [&known](const CLI::App& app) {
        for (const CLI::Option* o : app.get_options())
            for (const std::string& name : o->get_lnames()) known.push_back("--" + name);
    };
    flags(cli);
    // The empty filter gives every subcommand; a call without an argument would give just those
    // parsed.
    for (const CLI::App* sub : cli.get_subcommands({})) {
        known.push_back(sub->get_name());
        flags(*sub);
    }
    for (const std::string& word : words) {
        // The table in distance grows with the product of both lengths, so a huge word is not
        // worth comparing.
        if (word.size() > 64) continue;
        const std::string* best = nullptr;
        std::size_t bestDistance = 3;  // at most two edits, and fewer than half the word
        for (const std::string& k : known) {
            // Only the part before '=' is compared, so "--sede=5" is judged as "--sede".
            const std::size_t d = distance(word.substr(0, word.find('=')), k);
            // The length is the known word's, dashes included: a four-letter command allows one
            // edit (2 < 4) but not two (4 < 4 fails). On a tie the earlier known word stays. The
            // pointer holds because known no longer changes.
            if (d < bestDistance && 2 * d < k.size()) best = &k, bestDistance = d;
        }
        if (best) return *best;
    }
    return std::nullopt;
}

// --ad-report FILE: a file in a folder that is there, to write in at the end of the run.
std::string reportFolderThere(const std::string& file) {
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    std::error_code ec;
    // The file itself need not exist yet, but a folder of that name could never be written as one.
    if (std::filesystem::is_directory(file, ec)) return file + " is a folder, not a file";
    // A bare file name has no parent path and means the current folder. An empty answer is how a
    // CLI11 check says the value is good.
    if (folder.empty() || std::filesystem::is_directory(folder, ec)) return {};
    return "no such folder " + folder.string();
}

// Every path flag: an empty word (a variable that was not set) names no file or folder; taken as
// "here" or as the default, it would have the game play on files no one meant.
const CLI::Validator kNonEmpty(
    [](const std::string& path) {
        return path.empty() ? std::string("an empty path names no file or folder") : std::string();
    },
    "", "non-empty");

}  // namespace

int main(int argc, char** argv) {
    // Comes first, so that the component types are known to whichever command runs below.
    registerAll();
    Options o;
    o.scenes = XP_SOURCE_DIR "/scenes";
    // Without the window every run is headless; --headless is still taken, so that one command
    // line serves both programs.
    o.headless = !windowBuilt();
    CLI::App cli{"Christmas Park: a children's Christmas park game with its own ad kit."};
    cli.set_version_flag("--version", XP_VERSION);
    // The pointer is kept for the window's flags below, which exclude this one.
    CLI::Option* headless =
        cli.add_flag("--headless", o.headless, "Run without a window, from a scenario");
    cli.add_option("--scenario", o.scenario,
                   windowBuilt() ? "Scenario file to play, headless or in the window"
                                 : "Scenario file to play")
        ->check(kNonEmpty)
        ->check(CLI::ExistingFile);
    // Kept because o.scenes has a default, so its value cannot tell whether the flag was given;
    // the count after parsing can.
    CLI::Option* scenes =
        cli.add_option("--scenes", o.scenes, "Folder with the build list (build.json) and scenes")
            ->check(kNonEmpty)
            ->check(CLI::ExistingDirectory);
    cli.add_option("--data", o.data,
                   "Folder of the stored settings (default: the user's data folder)")
        ->check(kNonEmpty);
    cli.add_option("--profile", o.profile, "Ad network profile (JSON)")
        ->check(kNonEmpty)
        ->check(CLI::ExistingFile);
    // Taken as text and read by seedNamed, so the flag accepts exactly what a scenario's seed line
    // does and a fault can quote the word.
    CLI::Option* seed = cli.add_option_function<std::string>(
        "--seed",
        [&o](const std::string& text) {
            const auto given = seedNamed(text);
            if (!given)
                throw CLI::ValidationError("--seed",
                                           "a whole number from 0 to "
                                           "18446744073709551615, found " +
                                               engine::quoteInput(text));
            o.seed = *given;
        },
        "Seed of every random draw");
    // An option read through a string would show as text in the help.
    seed->type_name("UINT");
    cli.add_flag("--timestamps", o.timestamps, "Prefix each log line with the game time");
    cli.add_flag("--offline", o.offline, "Start with the internet unreachable");
    cli.add_option("--ad-report", o.adReport,
                   "At the end of the run, write what the ad networks did to this JSON file")
        ->check(kNonEmpty)
        ->check(reportFolderThere);
    cli.add_option("--audience", o.audience, "Who the ads are for, over the scenes' setting")
        ->check(CLI::IsMember({"children", "general"}));
    cli.add_option("--language", o.language,
                   "The language of the texts the player reads (en, de, fr, ...; default: "
                   "English headless, the device's in a window)");
    cli.add_option("--platform", o.platform,
                   "Whose ad identifiers the run requests with (default: android)")
        ->check(CLI::IsMember({"android", "ios", "web"}));
    cli.add_option("--region", o.region,
                   "The device's consent region, over the scenario's and the profile's")
        ->check(CLI::IsMember({"eea", "us-state", "other"}));
    // Without this a list option would go on to take the words after its pattern, such as a
    // subcommand's name; each --hide takes one.
    cli.add_option("--hide", o.hide, "Leave log lines matching this pattern out of the output")
        ->allow_extra_args(false);
    if (windowBuilt()) {
        CLI::Option* screenshot =
            cli.add_option("--screenshot", o.screenshot,
                           "Save the window's frame at --after seconds as a PNG file, then quit")
                ->check(kNonEmpty)
                ->excludes(headless);
        cli.add_option("--after", o.after, "Seconds of game time before the screenshot (default 0)")
            ->needs(screenshot)
            ->check(CLI::NonNegativeNumber);
        cli.add_option("--sound-out", o.soundOut,
                       "Write the window's sound to this WAV file, frame by frame, not to a device")
            ->excludes(headless);
        cli.add_flag(
               "--frame-stats", o.frameStats,
               "At the end, print the frames shown, the time to draw one and draw calls a frame")
            ->excludes(headless);
        cli.add_option("--draw-scale", o.drawScale,
                       "Draw the 3D view at this share of the window (0.5 to 1; screenshots: 1), "
                       "not steered by frame times")
            ->excludes(headless)
            ->check(CLI::Range(0.5, 1.0));
        cli.add_flag("--muted", o.muted, "Start the window with the sound muted (M toggles it)")
            ->excludes(headless);
        cli.add_option("--record", o.record,
                       "Write the play, as it goes, to this file as a scenario that replays it")
            ->check(kNonEmpty)
            ->excludes(headless)
            ->excludes(screenshot)
            ->excludes("--scenario");
        cli.add_option_function<std::string>(
               "--size",
               [&o](const std::string& text) {
                   char x = 0, rest = 0;
                   std::istringstream in(text);
                   // "1280x720" reads as number, x, number with nothing after it. "1280x720p"
                   // fails because rest can still be read, and "1280X720" because the letter must
                   // be a small x.
                   if (!(in >> o.width >> x >> o.height) || x != 'x' || in >> rest ||
                       o.width < 100 || o.height < 100 || o.width > 8192 || o.height > 8192)
                       throw CLI::ValidationError("--size", "WIDTHxHEIGHT in pixels, 100 to 8192");
               },
               "The window's size, WIDTHxHEIGHT in pixels (default 1280x720)")
            ->excludes(headless);
    }

    std::string storeCommand, storeKey;
    CLI::App* storeCli = cli.add_subcommand("store", "Print the stored settings of a data folder");
    storeCli->add_option("command", storeCommand, "list | get")
        ->required()
        ->check(CLI::IsMember({"list", "get"}));
    // Optional for the parser, as list needs no key; the check for get follows after parsing.
    storeCli->add_option("key", storeKey, "The key, for get");
    // Flags the subcommand does not know go up to the main command, so "store list --data DIR"
    // works with --data after the word.
    storeCli->fallthrough();

    CLI::App* auditCli = cli.add_subcommand(
        "audit", "Print every place in the scenes that breaks the rules for children's ads");
    // This and --scenes below write to the same options as the main flags, so they work before or
    // after the word audit.
    auditCli->add_option("--audience", o.audience, "Who the ads are for, over the scenes' setting")
        ->check(CLI::IsMember({"children", "general"}));
    auditCli->add_option("--scenes", o.scenes, "Folder with the build list (default: the game's)")
        ->check(kNonEmpty)
        ->check(CLI::ExistingDirectory);
    auditCli->fallthrough();

    std::string reportFile;
    CLI::App* reportCli = cli.add_subcommand("report", "Print an --ad-report file as a table");
    reportCli->add_option("file", reportFile, "The JSON file --ad-report wrote")
        ->required()
        ->check(kNonEmpty);

    CLI::App* componentsCli = cli.add_subcommand(
        "components", "List the component types scenes can use, with their fields");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version end well; every other fault with the command line is exit status 2.
        std::ostringstream out, err;
        // Given string streams, CLI11 prints nothing itself: help and version land in out with
        // code 0, faults in err, where they can be shortened and escaped first.
        const int code = cli.exit(e, out, err);
        std::cout << out.str();
        std::istringstream lines(err.str());
        // CLI's lines quote the bad word whole: a 10 MB word would make a 10 MB line.
        std::optional<std::string> suggestion;
        // Only unknown words get a suggestion; for a known flag with a bad value another name
        // would mislead.
        if (dynamic_cast<const CLI::ExtrasError*>(&e)) suggestion = meant(cli, cli.remaining());
        for (std::string line; std::getline(lines, line);) {
            std::cerr << engine::shortEscaped(line, kMaxLine);
            if (suggestion)
                std::cerr << " (did you mean \"" << engine::escapeControls(*suggestion) << "\"?)";
            // The suggestion belongs to the first line alone.
            suggestion.reset();
            std::cerr << '\n';
        }
        return code == 0 ? 0 : 2;
    }

    // Known only after parsing. readScenarioHeader uses both to let the command line win over the
    // scenario's lines.
    o.seedGiven = seed->count() > 0;
    o.scenesGiven = scenes->count() > 0;
    // The subcommands return before the checks below, since they need neither a scenario nor a
    // display. An App converts to true when its word was on the command line.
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
        std::cerr << (windowBuilt() ? "--headless" : "xmaspark-headless")
                  << " needs --scenario FILE\n";
        return 2;
    }
    // Looks at the environment alone and opens nothing. SDL_VIDEODRIVER counts because it can name
    // a driver that needs no display, such as dummy.
    const bool display =
        std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
    if (!o.headless && !display) {
        std::cerr << "xmaspark: no display to open the window on; run headless with: xmaspark "
                     "--headless --scenario FILE (see scenarios/)\n";
        return 2;
    }
    return play(o);
}
