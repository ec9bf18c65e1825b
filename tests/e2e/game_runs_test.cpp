// Runs the real game (xmaspark-headless, the game's own scenes), as a maker or CI would.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/e2e/support/Program.h"
#include "tests/support/CaseName.h"

namespace fs = std::filesystem;
using e2e::DataFolder;
using e2e::Result;
using e2e::run;
using e2e::scenario;
using e2e::shell;

// Starts the game program as a separate process and judges it by its exit status and what it
// prints. Tests write small scenarios, profiles or scene files into a DataFolder, build a command
// line around those paths, and hand it to run, or to shell when the whole command matters; the
// Result is then compared, often to the byte. The statuses mean the same throughout: 0 for a pass,
// 1 for a failed expect or an audit finding, 2 for input that cannot be used, 3 for a failed save.
// Some tests go on to read what a run left behind, such as the store, a report or a moved file, so
// the run must end first.
class DemoScenario : public ::testing::TestWithParam<const char*> {};

// The checks are the expect lines inside each demo scenario, so the exit status is all there is to
// test here. The output is streamed on failure because it holds the line that did not hold.
TEST_P(DemoScenario, PassesEveryExpect) {
    // Each parameter gets a folder of its own, so money earned in one demo cannot change what the
    // next one finds in its wallet.
    DataFolder data;
    const Result r =
        run("--headless --scenario " + scenario(GetParam()) + " --data " + data.path().string());
    EXPECT_EQ(r.status, 0) << r.output;
}

// A demo is run only when its name is in this list. The children's demo is left out because it has
// its own test below, which also needs it to fail under the other audience.
INSTANTIATE_TEST_SUITE_P(Demos, DemoScenario,
                         ::testing::Values("purchase", "offline_launch", "reward_to_ride",
                                           "pause_interstitial", "failing_network", "back_key",
                                           "german"),
                         CaseName());

// Three runs of one scenario: the first must pass, the second must print the same text, and the
// third is the control. It shows that the pass depends on the audience, since the very same
// expects fail once the flag overrides the scenario's line.
TEST(GameRun, TheChildrensDemoPassesWithTheChildrensAudienceOnly) {
    // Its own first lines name the audience and keep the settings in memory: no flag needed.
    const std::string args = "--headless --scenario " + scenario("children");
    const Result children = run(args);
    EXPECT_EQ(children.status, 0) << children.output;
    EXPECT_EQ(run(args).output, children.output);              // nothing was left in a data folder
    const Result general = run(args + " --audience general");  // a flag wins over the line
    EXPECT_EQ(general.status, 1);                              // the general audience tags nothing
    // Status 1 alone would fit any failed expect. The text pins the failure to the banner
    // request's tag, which is the one thing the change of audience is meant to alter.
    EXPECT_NE(general.output.find("expected admob banner request child-directed, found untagged"),
              std::string::npos)
        << general.output;
}

// Takes the name without its ending: "rate_tap" gives tests/e2e/input/rate_tap.scenario under the
// source folder. The folder comes from a macro fixed at build time, so the test may be started
// from any working directory.
std::string inputScenario(const std::string& name) {
    return std::string(XP_SOURCE_DIR) + "/tests/e2e/input/" + name + ".scenario";
}

// One tap on "Rate" opens the gate and leaves it up, whichever numbers it shows.
TEST(InputRun, TheTapThatOpensTheParentalGateDoesNotAnswerIt) {
    // What the gate shows varies with the seed, so a single seed could pass merely because the tap
    // landed beside the answers. Forty seeds are tried, each with an empty folder, and the seed is
    // printed so that a failing one can be replayed.
    for (int seed = 1; seed <= 40; ++seed) {
        DataFolder data;
        const Result r =
            run("--headless --audience children --seed " + std::to_string(seed) + " --scenario " +
                inputScenario("rate_tap") + " --data " + data.path().string());
        EXPECT_EQ(r.status, 0) << "seed " << seed << ": " << r.output;
    }
}

// The taps and their expects are in held_pause.scenario; a change in how pausing works over an ad
// is therefore made there, and this test needs only status 0.
TEST(InputRun, APauseHeldWhileAnAdComesUpIsLiftedOverTheAdNotTheGame) {
    DataFolder data;
    const Result r = run("--headless --scenario " + inputScenario("held_pause") + " --data " +
                         data.path().string());
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(InputRun, TheWatchAnAdPanelClosesByItsCloseOrBackAndRateUsComesAfter) {
    DataFolder data;
    const Result r = run("--headless --scenario " + inputScenario("panel_close") + " --data " +
                         data.path().string());
    EXPECT_EQ(r.status, 0) << r.output;
}

// The two runs get separate folders so that the second does not start from the wallet the first
// one saved. As the folders have different paths and the outputs must be equal, the log must not
// print the data folder's path either.
TEST(GameRun, SameSeedGivesTheSameLog) {
    DataFolder a, b;
    const std::string args = "--headless --scenario " + scenario("reward_to_ride") + " --seed 7";
    const Result first = run(args + " --data " + a.path().string());
    const Result second = run(args + " --data " + b.path().string());
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.output, second.output);
}

// The texts' language: English headless whatever the machine's own, German by the flag or the
// scenario's line, English for one with no table; a broken table stops the run with one line.
TEST(GameRun, TheLanguageComesFromTheFlagOrTheScenarioNeverTheMachine) {
    // One folder serves every case: it holds the scenario files and later the copied scenes. No
    // command here names it with --data, because each script begins with fresh-store.
    DataFolder dir;
    // The drawn label tells the languages apart: "Total 0" is found only when the English texts
    // are in use. Status 0 therefore means English was drawn, and status 1 means that another
    // language took its place.
    const std::string english = "fresh-store\nwait 3.5\nexpect-drawn \"Total 0\"\n";
    // Returns the path so that a file can be written in the middle of building a command. The
    // stream is a temporary that closes at the end of its statement, so the text is on disk before
    // the path is handed out.
    const auto write = [&](const char* name, const std::string& text) {
        std::ofstream(dir.path() / name) << text;
        return (dir.path() / name).string();
    };
    const std::string plain = write("plain.scenario", english);
    // The second case expects status 1 on purpose: the script asks for the English label while the
    // flag selects German, so the failed expect proves that the flag worked. The scenario's own
    // language line is proved the other way round, by finding the German label.
    const struct {
        const char* name;
        std::string command;
        int status;
    } cases[] = {
        {"the machine's German is not the run's",
         "LANG=de_DE.UTF-8 LANGUAGE=de " XP_EXE " --scenario " + plain, 0},
        {"--language de", XP_EXE " --language de --scenario " + plain, 1},
        {"a language with no table", XP_EXE " --language xx_YY --scenario " + plain, 0},
        {"the scenario's line",
         XP_EXE " --scenario " + write("de.scenario",
                                       "language de\nfresh-store\nwait 3.5\n"
                                       "expect-drawn \"Münzen 0\"\n"),
         0},
        {"--language wins over the line",
         XP_EXE " --language en --scenario " + write("de2.scenario", "language de\n" + english), 0},
    };
    for (const auto& c : cases) {
        // Goes through shell with the full command because the first case puts LANG and LANGUAGE
        // in front of the program's name, which a list of arguments alone could not express.
        const Result r = shell(c.command);
        EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.output;
    }

    // The copy takes only the plain files at the top of the scenes folder, so the shipped strings
    // tables stay behind and the broken de.json is the one table in the copy. The folders must
    // exist first, as copying a file does not create them.
    fs::create_directories(dir.path() / "scenes/strings");
    for (const auto& f : fs::directory_iterator(XP_SOURCE_DIR "/scenes"))
        if (f.is_regular_file()) fs::copy(f.path(), dir.path() / "scenes" / f.path().filename());
    // Valid JSON with a value of the wrong type, 3 where a text belongs. This reaches the check on
    // the table's contents instead of stopping at a syntax error.
    std::ofstream(dir.path() / "scenes/strings/de.json") << R"({"shop.buy": 3})";
    const Result bad =
        run("--language de --scenes " + (dir.path() / "scenes").string() + " --scenario " + plain);
    // Status 2 marks input that cannot be used, unlike the 1 of a failed expect. The output is
    // compared whole, so the game must stop before it logs anything of its own.
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.output, (dir.path() / "scenes/strings/de.json").string() +
                              ": \"shop.buy\": expects a text in quotes, found 3\n");
}

// A scenario's first lines set what a run needs before it starts; a flag still wins.
TEST(GameRun, AScenarioCarriesItsSeedProfileNetworkAndStore) {
    // Everything this test makes lives under one folder: the scripts and profiles, the data
    // folders a, b and c, and a home that must never appear.
    DataFolder dir;
    // The profiles sit beside the scenario files because a scenario's profile line is written
    // relative to the scenario's own folder. The error expected below for bad.json, with its full
    // path, depends on this layout.
    const fs::path scripts = dir.path() / "scripts";
    fs::create_directories(scripts / "profiles");
    // Half the banners fill, so the seed shows in the log.
    std::ofstream(scripts / "profiles/half.json") << R"({"admob": {"banner": {"fillRate": 0.5}},
        "orvia": {"banner": {"fillRate": 0.5}}, "applovin": {"banner": {"fillRate": 0.5}}})";
    // A fill rate is a share from 0 to 1, so 2 is a number of the right type outside its range.
    // Only the scenario below that names this profile should be refused for it.
    std::ofstream(scripts / "profiles/bad.json") << R"({"admob": {"banner": {"fillRate": 2}}})";
    // The part both scripts share. It holds no settings, so any difference between two runs comes
    // from the first lines or the flags, and Money 7 gives a value to look for in the data folder
    // afterwards.
    const std::string body = "store-set Money int 7\nwait 30\nexpect-store Money 7\n";
    const auto write = [&](const char* name, const std::string& text) {
        std::ofstream(scripts / name) << text;
        return (scripts / name).string();
    };
    // The same play twice: self carries its seed, profile and store in its first lines, while
    // plain gets them from flags. Format has to be the very first line, as a case below checks.
    const std::string self = write(
                          "self.scenario",
                          "format 1\nseed 5\nprofile profiles/half.json\nfresh-store\n" + body),
                      plain = write("plain.scenario", body);
    // Points the default place for user data at a folder that does not exist yet. If the run made
    // a data folder of its own accord, "home" would appear there, and its absence is checked after
    // the run.
    const std::string home = "XDG_DATA_HOME=" + (dir.path() / "home").string() + " ";
    const Result own = shell(home + XP_EXE " --scenario " + self);
    ASSERT_EQ(own.status, 0) << own.output;
    EXPECT_FALSE(fs::exists(dir.path() / "home")) << "fresh-store keeps no data folder";
    // The settings the scenario carried are now given as flags. Both ways must end in the same
    // log, byte for byte, or the lines and the flags would mean different things.
    const Result flags =
        run("--scenario " + plain + " --seed 5 --profile " +
            (scripts / "profiles/half.json").string() + " --data " + (dir.path() / "a").string());
    EXPECT_EQ(own.output, flags.output);
    // Two flags compete with the file here: --seed with its seed line and --data with its
    // fresh-store line. The first shows as a changed log, which works because half the banners
    // fill by chance; the second shows in the store read back below.
    const Result reseeded =
        run("--scenario " + self + " --seed 6 --data " + (dir.path() / "b").string());
    EXPECT_EQ(reseeded.status, 0) << reseeded.output;
    EXPECT_NE(reseeded.output, own.output);  // --seed wins over the line
    // Reads folder b in a new process after the run has ended. Had fresh-store won over --data,
    // the 7 would have been kept in memory only and could not be found here.
    EXPECT_EQ(run("--data " + (dir.path() / "b").string() + " store get Money").output, "7\n")
        << "--data wins over fresh-store";

    // The offline line must take effect before the game starts: the script gives no other cause
    // for the connectivity canvas to be on after five seconds.
    const Result offline =
        run("--scenario " +
            write("offline.scenario",
                  "offline\nfresh-store\nwait 5\nexpect-active ConnectivityCanvas on\n"));
    EXPECT_EQ(offline.status, 0) << offline.output;

    // A text that starts with ":" is completed with the scenario's path; the profile case already
    // carries the path of the file at fault. The cases cover a bad value, a missing value, a line
    // in the wrong place and a format that is too new.
    const struct {
        const char* text;
        std::string said;  // the one line, after the file's name
    } bad[] = {
        {"profile profiles/bad.json\nwait 1\n", (scripts / "profiles/bad.json").string() +
                                                    ": admob.banner.fillRate: expected a number "
                                                    "from 0 to 1, found 2"},
        {"seed many\n", ":1: usage: seed N (a whole number from 0)"},
        {"audience toddlers\n", ":1: usage: audience children|general"},
        {"language\n", ":1: usage: language NAME (en, de, ...)"},
        {"wait 1\nseed 3\n", ":2: seed belongs among the first lines, before every other command"},
        {"seed 3\nformat 1\n", ":2: format belongs on the first line"},
        {"format 2\nwait 1\n", ":1: format 2 is newer than this program replays (up to 1)"},
    };
    for (const auto& c : bad) {
        const std::string file = write("bad.scenario", c.text);
        const Result r = run("--scenario " + file + " --data " + (dir.path() / "c").string());
        EXPECT_EQ(r.status, 2) << c.text;
        // For ":2: format belongs on the first line" the expected text becomes the path of
        // bad.scenario followed by that, a file and line an editor can jump to. For the profile
        // the text is used as it stands, because the fault is in the other file.
        const std::string line = c.said[0] == ':' ? file + c.said : c.said;
        // Equality over the whole output means one line and no more, so the game must not have
        // begun to log before the fault was found.
        EXPECT_EQ(r.output, line + "\n") << c.text;
    }
}

// Two processes share one folder: the first sets the wallet and plays on until scene 1, the second
// only reads the store. The value can reach the second only through the file.
TEST(GameRun, TheWalletSurvivesARestart) {
    DataFolder data;
    const fs::path script = data.path() / "spend.scenario";
    std::ofstream(script) << "store-set Money int 12\nwait 3.5\nexpect-scene 1\n";
    // An assertion and not an expectation, since a store left by a failed first run would make the
    // reading below meaningless.
    ASSERT_EQ(
        run("--headless --scenario " + script.string() + " --data " + data.path().string()).status,
        0);
    const Result listed = run("--data " + data.path().string() + " store get Money");
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.output, "12\n");
}

// Two kinds of bad input are tried, a scenario with a word where a number belongs and a profile
// with a text where a rate belongs. Both must name the file at fault and end with status 2.
TEST(GameRun, BadInputGivesOneLineNamingWhereAndANonZeroExit) {
    DataFolder data;
    const fs::path script = data.path() / "bad.scenario";
    std::ofstream(script) << "wait 1\nexpect-scene one\n";
    Result r = run("--headless --scenario " + script.string() + " --data " + data.path().string());
    EXPECT_EQ(r.status, 2);
    // The fault is on the second line of the script, hence ":2:". The message quotes the word it
    // found, so a maker can see which argument was meant.
    EXPECT_EQ(r.output, script.string() + ":2: INDEX must be a whole number, found \"one\"\n");

    const fs::path profile = data.path() / "profile.json";
    std::ofstream(profile) << "{\"admob\": {\"banner\": {\"fillRate\": \"lots\"}}}";
    r = run("--headless --scenario " + scenario("purchase") + " --profile " + profile.string() +
            " --data " + data.path().string());
    EXPECT_EQ(r.status, 2);
    // Here the wording is left open: the test asks for the profile's path and exactly one line
    // end, so the message may be improved without touching this test.
    EXPECT_NE(r.output.find(profile.string()), std::string::npos) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

// The file has the store's name but not its contents. The run must neither fail nor throw the
// bytes away: it starts with no keys, and the old file is kept under a second name.
TEST(GameRun, AnUnreadableStoreIsMovedAsideAndTheGameStartsEmpty) {
    DataFolder data;
    const fs::path file = data.path() / "settings.db";
    std::ofstream(file) << "not a store at all";
    const fs::path script = data.path() / "fresh.scenario";
    // The two expects differ on purpose. "absent" means that the key does not exist, which shows
    // that the store began empty; after 3.5 seconds the game has written its own starting value,
    // so the key is there and holds 0.
    std::ofstream(script) << "expect-store Money absent\nwait 3.5\nexpect-store Money 0\n";
    const Result r =
        run("--headless --scenario " + script.string() + " --data " + data.path().string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fs::exists(data.path() / "settings.db.bad"));
    std::ifstream moved(data.path() / "settings.db.bad");
    // Reads the file byte by byte, spaces included, up to the end-of-stream iterator that the
    // empty braces stand for. Reading with >> would stop at the first space and compare only
    // "not".
    std::string kept((std::istreambuf_iterator<char>(moved)), {});
    EXPECT_EQ(kept, "not a store at all");
}

TEST(GameRun, ARunWhoseSaveFailedEndsWithStatusThreeAfterItsLine) {
    DataFolder data;
    // A folder where a fresh install's first save writes its file before renaming it: every
    // save fails.
    fs::create_directory(data.path() / "settings.db.new");
    const fs::path script = data.path() / "run.scenario";
    // A script that asks for nothing that could fail, so a status other than 0 can come only from
    // the saving.
    std::ofstream(script) << "wait 1\n";
    const Result r =
        run("--headless --scenario " + script.string() + " --data " + data.path().string());
    // 3 is kept apart from 1 and 2 so that a build server can tell a lost save from a failed
    // expect or bad input.
    EXPECT_EQ(r.status, 3) << r.output;
    // "File exists" is the system's text for a create that insists on a new file and finds the
    // name taken, here by the folder made above. The line is searched for because the run's
    // ordinary log may surround it.
    EXPECT_NE(r.output.find("settings.db not saved (" + data.path().string() +
                            "/settings.db.new: File exists)"),
              std::string::npos)
        << r.output;
}

// A stop signal is a clean quit: the progress is saved, and the status is the signal's.
TEST(GameRun, AStopSignalSavesTheProgressAndEndsTheRun) {
    // The name is stored beside the number because the game must print it, and because
    // SCOPED_TRACE uses it to show which of the three signals failed.
    const struct {
        int signal;
        const char* name;
    } cases[] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataFolder data;
        const fs::path script = data.path() / "stay.scenario";
        // A week of game time: the run is still going when the signal comes.
        std::ofstream(script) << "store-set Money int 77\nwait 1\nsay playing\nwait 604800\n";
        // The pattern hides every line that does not begin with "# playing" or "xmaspark", which
        // leaves the marker and the program's own closing line. The arguments are passed as a
        // list, so the bars and brackets in the pattern need no quoting.
        e2e::Running game({"--hide", "^(?!# playing|xmaspark)", "--scenario", script.string(),
                           "--data", data.path().string()});
        // The marker comes from the say line, which stands after store-set, so once it is seen the
        // 77 is in the wallet. A signal sent earlier could end the run before there was any
        // progress to save.
        ASSERT_TRUE(game.waitFor("# playing\n")) << game.output();
        // Follows the shell's convention for a run ended by a signal, 128 plus its number: 130 for
        // SIGINT, 143 for SIGTERM and 129 for SIGHUP on Linux. A script that starts the game can
        // thus tell a stop from a failure.
        EXPECT_EQ(game.finish(c.signal), 128 + c.signal) << "not ended by the signal\n"
                                                         << game.output();
        EXPECT_NE(game.output().find(std::string("xmaspark: stopped by ") + c.name +
                                     "; progress saved\n"),
                  std::string::npos)
            << game.output();
        // The message alone would only claim that the progress was saved. A second process reads
        // the wallet from the folder to confirm it, and can do so only after finish has ended the
        // first.
        EXPECT_EQ(run("--data " + data.path().string() + " store get Money").output, "77\n");
    }
}

// The lock is on the folder itself: its file removed under a running game, a second is still
// refused.
TEST(GameRun, ASecondGameIsRefusedWhenTheFirstOnesLockFileWasRemoved) {
    DataFolder data;
    const fs::path script = data.path() / "stay.scenario";
    std::ofstream(script) << "wait 1\nsay playing\nwait 604800\n";
    // Started in the background, as it must hold the data folder while the second game tries to
    // use it.
    e2e::Running first({"--hide", "^(?!# playing)", "--scenario", script.string(), "--data",
                        data.path().string()});
    // Waiting for the marker makes sure the first game is past its start and has taken the folder.
    // Without it the second could get there first, and the wrong one would be refused.
    ASSERT_TRUE(first.waitFor("# playing\n")) << first.output();
    // fs::remove returns false when there was nothing to remove, so this also checks that the
    // running game had made a lock file of that name. If the name changes, the test stops here
    // instead of passing without having tested anything.
    ASSERT_TRUE(fs::remove(data.path() / "xmaspark.lock"));
    const Result second = run("--scenario " + script.string() + " --data " + data.path().string());
    EXPECT_EQ(second.status, 2) << second.output;
    // The whole output is this line, so the second game must be turned away before it plays any of
    // the same script.
    EXPECT_EQ(second.output,
              "xmaspark: the data folder " + data.path().string() + " is in use by another game\n");
    // The script would keep the first game busy for a week of game time, so it is ended by a
    // signal. Its status is left unchecked, as the test above covers that.
    first.finish(SIGTERM);
}

// Faults in the command line itself: exit status 2 with CLI's message, control bytes escaped.
TEST(GameRun, CommandLineFaultsExitTwo) {
    // The single quotes are for the command line to strip: '' arrives as an empty argument and '
    // 5' keeps its blank. The largest seed is 2^64 - 1, so 18446744073709551616 is the first
    // number too large. The --help row is the one that succeeds.
    const struct {
        const char* args;
        int status;
        const char* said;
    } cases[] = {
        {"--bogus", 2, "--bogus"},
        {"'fo\x1bo'", 2, "fo\\x1bo"},
        {"--seed many", 2, "many"},
        {"--scenario /no/such.scenario", 2, "/no/such.scenario"},
        {"store frobnicate", 2, "frobnicate"},
        {"--help", 0, "--headless"},
        {"--screenshot shot.png", 2, "--screenshot"},  // a window's flag, and there is none
        {"--data /tmp", 2, "needs --scenario FILE"},
        // An unset variable in a script: never the user's own data folder, nor "here".
        {"--data '' store list", 2, "--data: an empty path names no file or folder"},
        {"--scenario '' --data /tmp", 2, "--scenario: an empty path names no file or folder"},
        {"--profile '' --data /tmp", 2, "--profile: an empty path names no file or folder"},
        {"--scenes '' --data /tmp", 2, "--scenes: an empty path names no file or folder"},
        {"--ad-report '' --data /tmp", 2, "--ad-report: an empty path names no file or folder"},
        {"report ''", 2, "an empty path names no file or folder"},
        // Checked as a scenario's seed line is: no sign, no saturation.
        {"--seed -1", 2, "--seed: a whole number from 0 to 18446744073709551615, found \"-1\""},
        {"--seed 18446744073709551616", 2, "found \"18446744073709551616\""},
        {"--seed 12345678901234567890123", 2, "found \"12345678901234567890123\""},
        {"--seed ''", 2, "--seed: a whole number from 0 to 18446744073709551615, found \"\""},
        {"--seed ' 5'", 2, "found \" 5\""},
        {"--platform windows", 2, "--platform: windows not in {android,ios,web}"},
    };
    for (const auto& c : cases) {
        const Result r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.said), std::string::npos) << c.args << "\n" << r.output;
        // An escape byte echoed raw could recolour or clear the reader's terminal. The second case
        // passes one inside "fo?o", and it must come back as the four printable characters \x1b.
        EXPECT_EQ(r.output.find('\x1b'), std::string::npos) << c.args;
    }
}

// The failing side of every expect command: its line with what was expected and found, exit 1.
TEST(GameRun, EveryExpectCanFail) {
    // Each row is a script whose last line must fail. Where that line looks at the scene, "frames
    // 1" goes first, so the launch scene has been played for a frame and the message can report
    // what was really found.
    const struct {
        const char* scenario;
        const char* message;  // after "FILE:LINE: "
    } cases[] = {
        {"expect-log \"no such line\"",
         "1: expected a log line \"no such line\" after line 0 of the log; no line at all"},
        {"wait 4\nexpect-no-log \"*\"",
         "2: expected no log line \"*\", found it at line 1 of the log"},
        {"store-set Money int 5\nexpect-store Money 6", "2: expected store \"Money\" = 6, found 5"},
        {"expect-store Gold 3", "1: expected store \"Gold\" = 3, found absent"},
        {"store-set Gold int 3\nexpect-store Gold absent",
         "2: expected store \"Gold\" = absent, found 3"},
        {"frames 1\nexpect-scene 3", "2: expected scene 3, found 0"},
        {"frames 1\nexpect-text Title \"Snow*\"",
         "2: expected \"Title\" to read \"Snow*\", found \"Christmas Park\""},
        {"frames 1\nexpect-text Nowhere \"x\"", "2: no object \"Nowhere\" with a UI text"},
        {"frames 1\nexpect-drawn \"Pause\"",
         "2: expected a label \"Pause\" in the latest frame, found no label"},
        {"frames 1\nexpect-active ConnectivityCanvas on",
         "2: expected \"ConnectivityCanvas\" switched on, found it off"},
        {"frames 1\nexpect-active Title off", "2: expected \"Title\" switched off, found it on"},
        {"frames 1\nexpect-active Nowhere on", "2: no object \"Nowhere\""},
        {"frames 1\nexpect-field Canvas.order 7", "2: expected Canvas.order = 7, found 0"},
        {"frames 1\nexpect-field CharacterController.speed 1", "2: no active CharacterController"},
        {"frames 1\nexpect-ad admob banner shown", "2: expected admob banner shown, found hidden"},
        {"frames 1\nexpect-opened https://example.com/",
         "2: expected https://example.com/ opened, "
         "found none"},
    };
    for (const auto& c : cases) {
        // A new folder for each row, because some rows set keys: the Gold stored by one must not
        // be there for another that expects it to be absent.
        DataFolder data;
        const fs::path script = data.path() / "fails.scenario";
        std::ofstream(script) << c.scenario << '\n';
        const Result r = run("--headless --scenario " + script.string() + " --data " +
                             data.path().string() + " --hide .");
        EXPECT_EQ(r.status, 1) << c.scenario << "\n" << r.output;
        // Joined with the script's path, a row reads "fails.scenario:2: expected scene 3, found
        // 0". The number is the line in the script, and equality rules out a second message after
        // the first failure.
        EXPECT_EQ(r.output, script.string() + ":" + c.message + "\n") << c.scenario;
    }
}

// A launch scene that cannot be made, or is not there, ends the run with its line and exit
// status 2; the scenario's expects never get to pass on nothing.
TEST(GameRun, ABrokenLaunchSceneEndsTheRun) {
    // The three rows break the launch in different ways: JSON that ends too early, a component
    // type that does not exist, and a build list without index 0. The first text is 13 characters
    // long, so the parser reports the end of the input at column 14.
    const struct {
        int index;  // of the one scene in the build list
        const char* file;
        const char* line;  // after the file's path when the file was read
    } cases[] = {
        {0, "{\"objects\": [", ": line 1, column 14: syntax error while parsing value"},
        {0, "{\"objects\": [{\"name\": \"Sled\", \"components\": [{\"type\": \"Rocket\"}]}]}",
         ": object \"Sled\", component \"Rocket\": no such component type"},
        {1, "{\"objects\": []}", "Scene 0 is not in the build list"},
    };
    for (const auto& c : cases) {
        DataFolder data;
        const fs::path scenes = data.path() / "scenes";
        fs::create_directories(scenes);
        // The index is set between two raw strings, so index 0 gives [{"index": 0, "name": "L",
        // "file": "l.json"}]. With index 1 the scene file itself is sound, and only the missing
        // start scene is at fault.
        std::ofstream(scenes / "build.json")
            << R"([{"index": )" << c.index << R"(, "name": "L", "file": "l.json"}])";
        std::ofstream(scenes / "l.json") << c.file;
        // The expect asks for scene -1, which is no index in the build list, so a run that played
        // on with no scene at all might satisfy it. Status 2 below shows that the run ended before
        // it came to that.
        std::ofstream(data.path() / "s.scenario") << "wait 1\nexpect-scene -1\n";
        const Result r = run("--headless --scenario " + (data.path() / "s.scenario").string() +
                             " --scenes " + scenes.string() + " --data " + data.path().string());
        EXPECT_EQ(r.status, 2) << r.output;
        // When the scene file was read, the message starts with its path; when the build list had
        // no scene 0 there was no file to name, so the line stands alone.
        const std::string line = (c.index == 0 ? (scenes / "l.json").string() : "") + c.line;
        // rfind from position 0 asks whether the output starts with the line. The rest of the
        // parser's message is left open, and the count of line ends below still holds it to one
        // line.
        EXPECT_EQ(r.output.rfind(line, 0), 0) << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
}

TEST(Audit, ReportsTheChildrensRuleBreaksOfTheShippedScenesAndIsCleanOnAChildrensSet) {
    // Begins with a blank because it is appended directly to "audit" and to "--headless" below.
    const std::string children = " --scenes " XP_SOURCE_DIR "/tests/e2e/children_scenes";
    struct Case {
        const char* args;
        int status;
        // Both lists are matched as parts of the output, not as whole lines, so the shipped scenes
        // may gain other findings without breaking the test. The absent list guards against the
        // opposite, findings that should not be made for that audience.
        std::vector<const char*> lines;  // among the output
        std::vector<const char*> absent;
    };
    // The first two rows audit the shipped scenes under each audience, and the differences matter:
    // AppLovin is reported only for children, the consent form only for the general audience. The
    // third points at a folder without a build list, which is status 2 and not a finding.
    const Case cases[] = {
        {"audit --audience children",
         1,
         {"launch.json: AdCallScriptPrefab: TestModesAllNetworks: isTestAdds is on: a release "
          "build would show test ads",
          "launch.json: AdCallScriptPrefab/AppLovin: AppLovinAddInstertialCall: AppLovin does not "
          "serve children",
          "menu.json: CrossPromoPanel: NativeAddCross: a cross-promotion link leaves the app: "
          "take the panel out of the scene",
          "menu.json: CrossPromoPanel: NativeAddCross: a second ad placement on this screen (the "
          "first: AddPanel)"},
         {"banner,", "cmpId"}},  // clear of the banners; no consent form for children
        {"audit",
         1,
         {"isTestAdds is on",
          "launch.json: AdCallScriptPrefab: ConsentForm: cmpId is 0, a placeholder"},
         {"AppLovin does not serve children", "banner,"}},
        {"audit --audience children --scenes " XP_SOURCE_DIR "/tests",
         2,
         {"build.json: no such file"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = run(c.args);
        EXPECT_EQ(r.status, c.status) << r.output;
        for (const char* line : c.lines) EXPECT_NE(r.output.find(line), std::string::npos) << line;
        for (const char* line : c.absent) EXPECT_EQ(r.output.find(line), std::string::npos) << line;
    }
    // No --audience is given, yet the result speaks of the rules for children: the audit took the
    // audience from the scenes themselves. Adding the flag here would hide a fault in how that
    // setting is read.
    const Result clean = run("audit" + children);
    EXPECT_EQ(clean.status, 0) << clean.output;
    EXPECT_EQ(clean.output, "audit: 2 scenes, nothing against the rules for children\n");
    // The children's set is a working game: its requests are tagged from its own setting.
    DataFolder data;
    // An audit only reads the scenes, so the same set is also played. It gets no audience flag
    // either, which leaves the scene's setting as the one source of the tags that the scenario
    // expects.
    const Result played =
        run("--headless" + children + " --data " + data.path().string() +
            " --scenario " XP_SOURCE_DIR "/tests/e2e/children_scenes/tagged.scenario");
    EXPECT_EQ(played.status, 0) << played.output;
}

// The audience is read from the ad host alone, by the game and the audit alike: moved anywhere
// else, it would leave a children's game serving untagged ads while the audit passed it. Both
// refuse such scenes with the same line.
TEST(Audit, AnAudienceOffTheAdHostIsRefusedByTheGameAndTheAudit) {
    // The test builds its faulty set from the working one: it copies the children's scenes, then
    // moves the audience setting from the ad host to a new object. Nothing else changes, so the
    // refusal can only be about where the setting stands.
    DataFolder data;
    const fs::path from = XP_SOURCE_DIR "/tests/e2e/children_scenes";
    for (const char* file : {"build.json", "menu.json", "launch.json"})
        fs::copy_file(from / file, data.path() / file);
    std::ifstream in(from / "launch.json");
    std::string launch((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // This must match launch.json character for character, with the comma after it. Reformatting
    // that file makes the search fail, and the assertion below stops the test before erase is
    // called with a position past the end.
    const std::string setting = R"({"type": "AdAudience", "fields": {"audience": "children"}},)";
    const std::size_t at = launch.find(setting);
    ASSERT_NE(at, std::string::npos);
    // The comma goes with the component, otherwise the list would be left with two separators in a
    // row or one at its start, and the set would be refused for its syntax instead.
    launch.erase(at, setting.size());
    // Puts a new object at the head of the list: the searched text is 12 characters long, so +12
    // lands just after its bracket. The setting loses its trailing comma, as it is now the only
    // component, and the closing "]}," separates the new object from the one that was first.
    launch.insert(
        launch.find("\"objects\": [") + 12,
        R"({"name": "Settings", "components": [)" + setting.substr(0, setting.size() - 1) + "]},");
    std::ofstream(data.path() / "launch.json", std::ios::trunc) << launch;
    // Ends in one line break and is compared with the whole output of both programs' runs below,
    // so the game and the audit have to share the wording as well as the rule.
    const std::string line = (data.path() / "launch.json").string() +
                             ": object \"Settings\", component AdAudience: belongs on the ad host "
                             "\"AdCallScriptPrefab\", the only place the game reads it: move it "
                             "there\n";
    const Result audited = run("audit --scenes " + data.path().string());
    EXPECT_EQ(audited.status, 2);
    EXPECT_EQ(audited.output, line);
    DataFolder store;
    // The store goes into a second folder, so the one under test holds scenes alone and the game
    // has no settings from elsewhere that could supply an audience.
    const Result played =
        run("--headless --scenes " + data.path().string() + " --data " + store.path().string() +
            " --scenario " XP_SOURCE_DIR "/tests/e2e/children_scenes/tagged.scenario");
    EXPECT_EQ(played.status, 2);
    EXPECT_EQ(played.output, line);
}

// Reward settings and price tags as the game loads them: a negative amount is refused, likely
// mistakes get one line each at load and the game plays on.
TEST(GameRun, RewardSettingsAndPriceTagsAreCheckedAtLoad) {
    // Wraps the given fields in a complete scene. The Orvia adapter is there to keep the loader
    // quiet: without an adapter on the object it would add the "no rewarded adapter" line, which
    // has a row of its own.
    auto settings = [](const std::string& fields) {
        return R"({"objects": [{"name": "Host", "components": [{"type": "RewardedAdCallScriptAll"},
            {"type": "OrviaRewardedAdScript"}, {"type": "RewardedAddsSettings", "fields": {)" +
               fields + "}}]}]}";
    };
    struct Case {
        const char* what;
        std::string scene;
        int status;
        std::vector<std::string> lines;  // after the scene file's path
    };
    // Status 2 rows are refused, while status 0 rows with lines are warned about and played. Only
    // the amount of the active mode is read, so a float of -1 passes in int mode. In the "Coins"
    // row the int of -3 is ignored, and the float, left at 0, earns the warning.
    const Case cases[] = {
        {"a negative amount in int mode",
         settings(R"("DB_Key": "Money", "RewardedValueInt": -50)"),
         2,
         {R"(: object "Host", component RewardedAddsSettings: RewardedValueInt is -50: a reward )"
          "adds it to the wallet, so it must be 0 or more"}},
        {"a negative amount in float mode",
         settings(R"("DB_Key": "Money", "IsRewardedValueInt": false, "RewardedValueFloat": -0.5)"),
         2,
         {R"(: object "Host", component RewardedAddsSettings: RewardedValueFloat is -0.5: a )"
          "reward adds it to the wallet, so it must be 0 or more"}},
        {"the other mode's amount is not read",
         settings(R"("DB_Key": "Money", "RewardedValueInt": 5, "RewardedValueFloat": -1)"),
         0,
         {}},
        {"0 and a key the game never keeps",
         settings(R"("DB_Key": "Coins", "IsRewardedValueInt": false, "RewardedValueInt": -3)"),
         0,
         {R"(: object "Host", component RewardedAddsSettings: RewardedValueFloat is 0: a reward )"
          "adds nothing",
          R"(: object "Host", component RewardedAddsSettings: DB_Key "Coins" is no key the game )"
          "keeps: a reward would make it with 100 and nothing would read it"}},
        {"a host with no adapters",
         R"({"objects": [{"name": "Host", "components": [{"type": "RewardedAdCallScriptAll"}]}]})",
         0,
         {R"(: object "Host", component RewardedAdCallScriptAll: no rewarded adapter on this )"
          "object: its buttons would show nothing"}},
        {"a negative price, which would pay the child",
         R"({"objects": [{"name": "Skating Ride", "components": [{"type": "ClickableObjects",
             "fields": {"sells": "ride", "price": -5}}]}]})",
         2,
         {R"(: object "Skating Ride", component ClickableObjects: price is -5: a purchase takes )"
          "it from the wallet, so it must be 0 or more"}},
        {"a scene sale with no scene",
         R"({"objects": [{"name": "Circus", "components": [{"type": "ClickableObjects",
             "fields": {"sells": "scene", "price": 7}}]}]})",
         2,
         {R"(: object "Circus", component ClickableObjects: sells a scene with sceneIndex -1: )"
          "set sceneIndex to the build index it loads"}},
        {"a control placed off the screen",
         R"({"objects": [{"name": "Menu", "components": [{"type": "SlectChild",
             "fields": {"playRect": [0.4, 0.95, 0.2, 0.1]}}]}]})",
         2,
         {R"(: object "Menu", component SlectChild: playRect expects [x, y, width, height], )"
          "fractions of the screen with the rect on it"}},
        {"a free price tag",
         R"({"objects": [{"name": "Toy", "tag": "5Dollor", "components": [
             {"type": "ClickableObjects"}]}]})",
         0,
         {R"(: object "Toy", component ClickableObjects: price is 0: it would be given away)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataFolder data;
        const fs::path scenes = data.path() / "scenes";
        fs::create_directories(scenes);
        std::ofstream(scenes / "build.json") << R"([{"index": 0, "name": "L", "file": "l.json"}])";
        std::ofstream(scenes / "l.json") << c.scene;
        // The run is kept very short because the output is compared whole: beyond the loader's
        // lines nothing may be logged, so there should be little time for the game to say anything
        // else.
        std::ofstream(data.path() / "s.scenario") << "wait 0.1\n";
        const Result r = run("--headless --scenario " + (data.path() / "s.scenario").string() +
                             " --scenes " + scenes.string() + " --data " + data.path().string());
        EXPECT_EQ(r.status, c.status) << r.output;
        // Stays empty for a row without lines, which then demands complete silence. Otherwise each
        // line gets the scene's path in front, and the order in the row is the order in which the
        // loader must print them.
        std::string want;
        for (const std::string& line : c.lines) want += (scenes / "l.json").string() + line + "\n";
        EXPECT_EQ(r.output, want);
    }
}

// Sets `fields` on every component of type `type` in a scene file; false when it has none.
bool setFields(const fs::path& file, const std::string& type, const nlohmann::json& fields) {
    // The stream is a temporary and is closed when this statement ends, so the same file can be
    // opened for writing further down. Malformed JSON makes parse throw.
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(file));
    bool found = false;
    // A lambda cannot name itself, so it receives itself as its first argument in order to
    // recurse. The return type has to be written out, because the recursive call is compiled
    // before a type could be deduced.
    const auto walk = [&](auto&& self, nlohmann::json& objects) -> void {
        for (auto& o : objects) {
            if (o.contains("components"))
                for (auto& c : o["components"])
                    if (c["type"] == type) {
                        // Merges instead of replacing: the given keys are set and the component's
                        // other fields stay. A component without "fields" gets them, since []
                        // creates the entry and update turns the null into an object.
                        c["fields"].update(fields);
                        found = true;
                    }
            // Objects nest to any depth, and a matching component may sit on a child as well as on
            // its parent, so the walk goes on after a match.
            if (o.contains("children")) self(self, o["children"]);
        }
    };
    walk(walk, scene["objects"]);
    // Opening the stream empties the file, and the scene is written back whether or not anything
    // matched. Callers therefore need the returned flag to know if the fields took effect.
    std::ofstream(file) << scene.dump(1);
    return found;
}

// A maker moves the banners to the top and, as the audit says (at every size), the menu's play
// button, its wallet and the park's pause button below them: the audit finds nothing near a banner,
// and a player reaches Play and the pause button where they now are.
TEST(Audit, TheControlsMoveBelowATopBannerByTheirFields) {
    DataFolder data;
    const fs::path scenes = data.path() / "scenes";
    // Copied recursively so that the strings tables come along. The shipped scenes stay untouched,
    // and their own audit can serve as the measure further down.
    fs::copy(XP_SOURCE_DIR "/scenes", scenes, fs::copy_options::recursive);
    // The three networks name the same place in three ways: "Top", "TopCenter" and "TOP_CENTER".
    // All of them must move, because any of the three may fill the banner's place.
    setFields(scenes / "launch.json", "AdmobAddBannerCall", {{"AdmobBannerPosition", "Top"}});
    setFields(scenes / "launch.json", "AppLovinAddBannerCall",
              {{"ApplovinBannerPosition", "TopCenter"}});
    setFields(scenes / "launch.json", "OrviaAddBannerCall",
              {{"OrviaBannerPosition", "TOP_CENTER"}});
    // Audited before the controls are moved, to show that the top banner does raise both findings.
    // Without this, the quiet audit afterwards could mean just that banners are not checked.
    const Result before = run("audit --scenes " + scenes.string());
    EXPECT_NE(before.output.find("playRect with y 0.18 or more clears it"), std::string::npos)
        << before.output;
    EXPECT_NE(before.output.find("pauseRect with y 0.18 or more clears it"), std::string::npos)
        << before.output;

    // The rects are x, y, width and height as fractions of the screen. The audit asked for y 0.18
    // or more, and 0.2 leaves a little to spare.
    setFields(scenes / "menu.json", "SlectChild",
              {{"playRect", {0.4, 0.2, 0.2, 0.1}}, {"walletRect", {0.05, 0.2, 0.3, 0.15}}});
    setFields(scenes / "park.json", "PlayerActive", {{"pauseRect", {0, 0.2, 0.07, 0.1}}});
    const Result after = run("audit --scenes " + scenes.string());
    // Compares with the audit of the untouched scenes, which has findings of its own, so a clean
    // result would be the wrong thing to ask for here.
    EXPECT_EQ(after.output, run("audit").output) << "nothing more than the shipped scenes";
    EXPECT_EQ(after.output.find("banner"), std::string::npos) << after.output;

    // The taps go to the middle of the moved controls: the play button spans 0.4 to 0.6 across and
    // 0.2 to 0.3 down, so its centre is 0.5, 0.25; the pause button's is 0.035, 0.25. Reaching
    // scene 2 and the pause flag proves that input follows the fields, as drawing does.
    std::ofstream(data.path() / "play.scenario")
        << "fresh-store\nwait 3.5\nexpect-scene 1\nexpect-drawn \"Total 0\"\n"
           "tap 0.5 0.25\nwait 0.5\nexpect-scene 2\n"
           "tap 0.035 0.25\nexpect-field PlayerActive.isEscapedPressed true\n";
    const Result played = run("--scenario " + (data.path() / "play.scenario").string() +
                              " --scenes " + scenes.string());
    EXPECT_EQ(played.status, 0) << played.output;
}

// Scenes the audit reads from a folder of its own: the build list names each file given (a
// folder where the text is "/").
Result auditOf(const std::vector<std::pair<std::string, std::string>>& files,
               const std::string& flags = "") {
    // The folder lasts as long as this call, so the audit has to run, and its output be taken,
    // before the function returns.
    DataFolder data;
    std::string list = "[";
    // Files are numbered in the order given, so the first becomes scene 0, the one the game starts
    // with. A caller must pass its launch scene first.
    int index = 0;
    for (const auto& [name, text] : files) {
        // Besides "/" for a folder, "|" stands for a named pipe. Opening a pipe to read waits for
        // a writer, and there is none here, so an audit that did not check the kind of file first
        // would hang.
        if (text == "/")
            fs::create_directories(data.path() / name);
        else if (text == "|")
            mkfifo((data.path() / name).c_str(), 0644);
        else
            std::ofstream(data.path() / name) << text;
        // Each entry uses the file's name for both fields, and the separator is left out before
        // the first: one file gives [{"index": 0, "name": "l.json", "file": "l.json"}] once the
        // bracket is closed below.
        list += std::string(index ? ", " : "") + "{\"index\": " + std::to_string(index) +
                ", \"name\": \"" + name + "\", \"file\": \"" + name + "\"}";
        ++index;
    }
    std::ofstream(data.path() / "build.json") << list + "]";
    // The folder's path appears in the messages, so it is replaced by DIR in the output. The
    // expected texts in the tables can then be fixed strings.
    Result r = run("audit --scenes " + data.path().string() + flags);
    // Paths of the folder read as DIR/.
    for (std::size_t at; (at = r.output.find(data.path().string())) != std::string::npos;)
        r.output.replace(at, data.path().string().size(), "DIR");
    return r;
}

// The strings tables: a key a language lacks, and a scene's key no table has, each one line
// naming the file or the object; a table that does not read stops the audit with one line.
TEST(Audit, FindsAKeyALanguageLacks) {
    DataFolder data;
    // Two keys are used: greeting.hello is in the English and German tables but missing from the
    // French one, and greeting.go is in none. These are the two findings expected, one naming the
    // table and one the object.
    const std::string scene =
        R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Hello", "components": [{"type": "UiText", "fields": {"text": "Hello",
         "textKey": "greeting.hello"}}]},
        {"name": "Go", "components": [{"type": "UiButton", "fields": {"label": "Go",
         "labelKey": "greeting.go"}}]}]}]})";
    std::ofstream(data.path() / "build.json") << R"([{"index": 0, "name": "l", "file": "l.json"}])";
    std::ofstream(data.path() / "l.json") << scene;
    fs::create_directories(data.path() / "strings");
    std::ofstream(data.path() / "strings/en.json") << R"({"greeting.hello": "Hello"})";
    std::ofstream(data.path() / "strings/de.json") << R"({"greeting.hello": "Hallo"})";
    std::ofstream(data.path() / "strings/fr.json") << R"({})";
    const Result r = run("audit --scenes " + data.path().string());
    EXPECT_EQ(r.status, 1);
    // German has every key the English table has, so it must not be mentioned, and the comparison
    // with the whole output ensures that.
    EXPECT_EQ(r.output,
              "strings/fr.json: no \"greeting.hello\" (its text shows in English): add it\n"
              "l.json: Canvas/Go: UiButton: labelKey \"greeting.go\" is in no strings table "
              "(strings/en.json): every language shows the scene's English; add it\n");

    // Replaces the French table with a list, which is sound JSON of the wrong shape. That is
    // status 2, unlike a missing key: the audit cannot judge a table it cannot read.
    std::ofstream(data.path() / "strings/fr.json") << R"(["Bonjour"])";
    const Result bad = run("audit --scenes " + data.path().string());
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.output, (data.path() / "strings/fr.json").string() +
                              ": expects an object of key to text {...}\n");
}

TEST(Audit, LoadsWhatTheGameLoadsAndSaysHowToFixEachFinding) {
    // A host without findings: the test switch is off and every identifier has some value. A row
    // that adds a component to it gets only the findings that the component causes.
    const std::string host = R"({"objects": [{"name": "Host", "components": [
        {"type": "TestModesAllNetworks", "fields": {"isTestAdds": false}},
        {"type": "AddsIdsAll", "fields": {"AdmobBannerID": "a", "AdmobInterstitialID": "b",
         "AdmobRewardedAdID": "c", "AdmobAdOpen": "d", "OrviaGameID": "e",
         "OrviaInstertialPlacementID": "f", "OrviaBannerPlacementID": "g",
         "OrviaRewardedPlacementID": "h", "AppLovinSDKKey": "i", "AppLovinInstertialID": "j",
         "AppLovinBannerID": "k", "AppLovinRewardedID": "l"}}]}]})";
    // Cuts the last four characters, ]}]} , which close the component list, the object, the object
    // list and the scene, then adds the new components and closes all four again. The new
    // components thus land on the same "Host" object.
    auto scene = [&](const std::string& components) {
        return host.substr(0, host.size() - 4) + "," + components + "]}]}";
    };
    // Opens 100,000 nested objects and closes none, enough to exhaust the stack of a reader that
    // recurses without a bound. The opening is 13 characters and two levels, and each step adds 27
    // characters and two levels: 31 steps make 64 levels in 850 characters, so the next brace, at
    // column 851, is one too deep.
    std::string deep = R"({"objects": [)";
    for (int i = 0; i < 100000; ++i) deep += R"({"name": "n", "children": [)";
    // Each rule of the audit (app/Audit.cpp, kRules) has a row of its own here.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        int status;
        std::string output;  // the whole output, or its first line when it ends in "..."
        std::string flags = "";
    };
    // The suggested positions can be worked out: in the Orvia row a button at y 0.1 is 2% from the
    // banner, which puts the banner's lower edge at about 0.08, and the clearance of 0.08 gives
    // the "y 0.16 or more" in the message. Each output also names the object, the component and
    // what to change.
    const Case cases[] = {
        {"an unknown key, as the game refuses it",
         {{"l.json", R"({"objects": [{"name": "A", "colour": 1}]})"}},
         2,
         "DIR/l.json: object \"A\": unknown key \"colour\" (known: name, tag, on, position, "
         "rotation, scale, components, children)\n"},
        {"a syntax error",
         {{"l.json", "{\"objects\": [}"}},
         2,
         "DIR/l.json: line 1, column 14: syntax error while parsing value - unexpected '}'; "
         "expected '[', '{', or a literal\n"},
        {"nesting past the loader's bound",
         {{"l.json", deep}},
         2,
         "DIR/l.json: line 1, column 851: nested deeper than 64 levels\n"},
        {"a scene that is a folder",
         {{"sub", "/"}},
         2,
         "DIR/build.json: entry 1, \"file\": a folder, not a file: \"DIR/sub\"\n"},
        {"a scene that is a FIFO",
         {{"p", "|"}},
         2,
         "DIR/build.json: entry 1, \"file\": not a plain file: \"DIR/p\"\n"},
        {"an Orvia banner where its component puts it (the top) and a button under it",
         {{"l.json", scene(R"({"type": "OrviaAddBannerCall"}, {"type": "UiButton", "fields":
             {"x": 0.4, "y": 0.1, "width": 0.2, "height": 0.08}})")}},
         1,
         "l.json: Host: UiButton: 2% of the screen's height from the Orvia banner, within its "
         "clearance of 8% (accidental clicks): y 0.16 or more clears it\n"},
        {"a button clear at 1280 x 720 whose finger target comes near on a phone held sideways",
         {{"l.json", scene(R"({"type": "AdmobAddBannerCall", "fields": {"AdmobBannerPosition":
             "Bottom"}}, {"type": "UiButton", "fields": {"x": 0.16, "y": 0.74, "width": 0.16, "height": 0.08}})")}},
         1,
         "l.json: Host: UiButton: 6% of the screen's height from the AdMob banner, within its "
         "clearance of 8% (accidental clicks): y 0.72 or less clears it (at 844x390)\n"},
        {"buttons drawn in code under an AdMob banner at the top",
         {{"l.json", scene(R"({"type": "AdmobAddBannerCall", "fields": {"AdmobBannerPosition":
             "Top"}}, {"type": "SlectChild"}, {"type": "PlayerActive"})")}},
         1,
         "l.json: Host: SlectChild: play button: 0% of the screen's height from the AdMob "
         "banner, within its clearance of 8% (accidental clicks): playRect with y 0.18 or more "
         "clears it\n"
         "l.json: Host: PlayerActive: pause button: 0% of the screen's height from the AdMob "
         "banner, within its clearance of 8% (accidental clicks): pauseRect with y 0.18 or more "
         "clears it\n"},
        {"a player to steer over a large banner at the bottom left: the stick's base is "
         "checked as a button is",
         {{"l.json", scene(R"({"type": "AdmobAddBannerCall", "fields": {"AdmobBannerPosition":
             "BottomLeft", "BannerAdSize": "Large"}}, {"type": "CharacterController"})")}},
         1,
         "l.json: Host: CharacterController: touch stick: 4% of the screen's height from the "
         "AdMob banner, within its clearance of 8% (accidental clicks): y 0.54 or less clears "
         "it\n"},
        {"the loader's notes on likely mistakes",
         {{"l.json", scene(R"({"type": "RewardedAdCallScriptAll"})")}},
         1,
         "l.json: Host: RewardedAdCallScriptAll: no rewarded adapter on this object: its buttons "
         "would show nothing\n"},
        {"a placeholder among the web identifiers",
         {{"l.json", scene(R"({"type": "AddsIdsPlatforms", "fields": {
             "AdmobBannerID_iOS": "a", "AdmobInterstitialID_iOS": "b", "AdmobRewardedAdID_iOS": "c",
             "AdmobAdOpen_iOS": "d", "OrviaGameID_iOS": "e", "OrviaInstertialPlacementID_iOS": "f",
             "OrviaBannerPlacementID_iOS": "g", "OrviaRewardedPlacementID_iOS": "h",
             "AppLovinSDKKey_iOS": "i", "AppLovinInstertialID_iOS": "j", "AppLovinBannerID_iOS": "k",
             "AppLovinRewardedID_iOS": "l", "AdmobBannerID_Web": "a", "AdmobInterstitialID_Web": "b",
             "AdmobRewardedAdID_Web": "c", "AdmobAdOpen_Web": "d", "OrviaGameID_Web": "YOUR_GAME_ID",
             "OrviaInstertialPlacementID_Web": "f", "OrviaBannerPlacementID_Web": "g",
             "OrviaRewardedPlacementID_Web": "h", "AppLovinSDKKey_Web": "i",
             "AppLovinInstertialID_Web": "j", "AppLovinBannerID_Web": "k",
             "AppLovinRewardedID_Web": "l"}})")}},
         1,
         "l.json: Host: AddsIdsPlatforms: OrviaGameID_Web is \"YOUR_GAME_ID\" with the test "
         "switches off: a shipped build would request nothing; set OrviaGameID_Web to the "
         "network's identifier\n"},
        {"a button bound to an operation that does nothing",
         {{"l.json",
           scene(R"({"type": "OrviaRewardedAdScript"}, {"type": "RewardedAdCallScriptAll"},
             {"type": "UiButton", "fields": {"component": "RewardedAdCallScriptAll",
              "operation": "AdColonyRewardedAddShow"}})")}},
         1,
         "l.json: Host: UiButton: RewardedAdCallScriptAll.AdColonyRewardedAddShow does nothing (a "
         "placeholder): pressing this button does nothing\n"},
        {"a placeholder identifier with the test switches off",
         {{"l.json", R"({"objects": [{"name": "Host", "components": [
             {"type": "TestModesAllNetworks", "fields": {"isTestAdds": false,
              "ApplovinMediationTest": true}}, {"type": "AddsIdsAll"}]}]})"}},
         1,
         "l.json: Host: TestModesAllNetworks: ApplovinMediationTest is on: a release build would "
         "open the mediation debugger; set ApplovinMediationTest to false\n"
         "l.json: Host: AddsIdsAll: AdmobInterstitialID is \"\" with the test switches off: a "
         "shipped build would request nothing; set AdmobInterstitialID to the network's "
         "identifier\n..."},
        {"a placeholder consent CMP id, for the general audience",
         {{"l.json",
           R"({"objects": [{"name": "Host", "components": [{"type": "ConsentForm"}]}]})"}},
         1,
         "l.json: Host: ConsentForm: cmpId is 0, a placeholder: the consent strings would name no "
         "registered CMP, and SDKs refuse them; set cmpId to the id IAB Europe registered for "
         "your CMP (docs/privacy.md)\n"},
        {"a test switch on, for every audience",
         {{"l.json", R"({"objects": [{"name": "Host", "components": [
             {"type": "TestModesAllNetworks"}]}]})"}},
         1,
         "l.json: Host: TestModesAllNetworks: isTestAdds is on: a release build would show test "
         "ads; set isTestAdds to false\n"},
        {"for children, the refused types and a second placement on one screen",
         {{"l.json", R"({"objects": [{"name": "Host", "components": [
             {"type": "TestModesAllNetworks", "fields": {"isTestAdds": false}},
             {"type": "AddsIdsAll", "fields": {"AdmobBannerID": "a", "AdmobInterstitialID": "b",
              "AdmobRewardedAdID": "c", "AdmobAdOpen": "d", "OrviaGameID": "e",
              "OrviaInstertialPlacementID": "f", "OrviaBannerPlacementID": "g",
              "OrviaRewardedPlacementID": "h"}}, {"type": "AppOpenAddScript"}]},
             {"name": "Panel", "components": [{"type": "NativeAddCross"}]},
             {"name": "Zone", "components": [{"type": "OnTrigeerAdd"}]}]})"}},
         1,
         "l.json: Host: AppOpenAddScript: app-open ads are not for children: take it out of the "
         "scene\n"
         "l.json: Panel: NativeAddCross: a cross-promotion link leaves the app: take the panel "
         "out of the scene\n"
         "l.json: Zone: OnTrigeerAdd: a second ad placement on this screen (the first: Panel): "
         "keep one placement per scene\n",
         " --audience children"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result r = auditOf(c.files, c.flags);
        EXPECT_EQ(r.status, c.status) << r.output;
        // A row ending in "..." is compared only as far as its text goes. It serves the
        // placeholder identifiers, where one empty component brings a long run of similar lines
        // and the first of them is enough.
        if (c.output.ends_with("..."))
            EXPECT_EQ(r.output.substr(0, c.output.size() - 3),
                      c.output.substr(0, c.output.size() - 3));
        else
            EXPECT_EQ(r.output, c.output);
    }
    // The build list itself goes through the game's reader too.
    DataFolder data;
    // Sound JSON, but an object where a list of scenes belongs. The message must quote what it
    // found, so a maker sees that the file was read.
    std::ofstream(data.path() / "build.json") << "{}";
    const Result empty = run("audit --scenes " + data.path().string());
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(empty.output, (data.path() / "build.json").string() +
                                ": expects a list [...] of scenes, found {}\n");
    // The system would read a name only up to a NUL: another file than the one named.
    std::ofstream(data.path() / "menu.json") << R"({"objects": []})";
    std::ofstream(data.path() / "build.json")
        << R"([{"index": 0, "name": "M", "file": "menu.json\u0000.txt"}])";
    const Result nul = run("audit --scenes " + data.path().string());
    EXPECT_EQ(nul.status, 2);
    EXPECT_EQ(nul.output, (data.path() / "build.json").string() +
                              ": entry 1, \"file\": expects a file name without a NUL byte, "
                              "found \"menu.json\\u0000.txt\"\n");
    // An empty list has the right shape, so it passes the check on the type and must be caught by
    // the rule that the game needs a scene with index 0.
    std::ofstream(data.path() / "build.json") << "[]";
    const Result none = run("audit --scenes " + data.path().string());
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.output, (data.path() / "build.json").string() +
                               ": no scene with build index 0, where the game starts\n");
    // Only the one finding is searched for, since under the children's audience the host's other
    // components may bring lines of their own. The text must offer both remedies, the build
    // without the network and taking the component out.
    const Result children = auditOf({{"l.json", scene(R"({"type": "AppLovinAddBannerCall"})")}},
                                    " --audience children");
    EXPECT_NE(children.output.find("l.json: Host: AppLovinAddBannerCall: AppLovin does not serve "
                                   "children: build without it (cmake --preset no-applovin) or "
                                   "take it out of the scene\n"),
              std::string::npos)
        << children.output;
}

TEST(AdReport, TheRunsNumbersPerNetworkAndFormatAsJsonAndAsATable) {
    DataFolder data;
    // The script's and the report's paths share the run's data folder, so all of the test's files
    // are in one place.
    const fs::path script = data.path() / "report.scenario";
    const fs::path report = data.path() / "report.json";
    // A failed AdMob interstitial load, a rewarded ad watched, and an interstitial asked for too
    // early for children.
    std::ofstream(script) << "ads admob interstitial NoFill\nwait 3.5\npress WatchAdButton\n"
                             "wait 1\npress RewardButton\nwait 5\n"
                             "call AdCallScriptsInterstitialAll.ShowAllInterstitialAds\n";
    const Result played =
        run("--headless --audience children --scenario " + script.string() + " --data " +
            data.path().string() + " --ad-report " + report.string());
    ASSERT_EQ(played.status, 0) << played.output;
    std::ifstream in(report);
    const nlohmann::json json = nlohmann::json::parse(in);
    const auto& admob = json["networks"]["admob"]["interstitial"];
    // One request and one NoFill belong together: the scripted failure must be counted as a failed
    // load under its own reason, not just be missing from the fills.
    EXPECT_EQ(admob["requests"], 1);
    EXPECT_EQ(admob["loadFailures"]["NoFill"], 1);
    // Rewards granted and rewards credited are counted apart. They agree here, and the next test
    // makes them differ.
    const auto& orvia = json["networks"]["orvia"]["rewarded"];
    EXPECT_EQ(orvia["shows"], 1);
    EXPECT_EQ(orvia["rewards"], 1);
    EXPECT_EQ(orvia["rewardsCredited"], 1);
    // The network is left out entirely for children, not listed with zeros. This is asked with
    // contains because [] on a const json value requires the key to exist.
    EXPECT_FALSE(json["networks"].contains("applovin"));
    // The interstitial asked for just after the rewarded ad was held back by the pacing rules for
    // children, so it is counted as refused and not as a request, both in total and under the
    // placement that asked.
    EXPECT_EQ(json["refusedByPacing"]["interstitial"], 1);
    EXPECT_EQ(json["refusedByPacing"]["byPlacement"]["AdCallScriptPrefab"], 1);

    const Result table = run("report " + report.string());
    EXPECT_EQ(table.status, 0);
    // The rows are matched with their exact column widths, so a wider column or a new one means
    // changing these texts. The dash stands in the eCPM column because there were no shows to
    // divide by.
    for (const char* line : {"network   format        requests  fills fill % failed  shows "
                             "unshown clicks rewards credited  paid    value $   eCPM $\n",
                             "\nadmob     interstitial         1      0    0.0      1      0       "
                             "0      0       0        0     0     0.0000        -\n",
                             "  admob interstitial NoFill: 1",
                             "interstitials refused by pacing: 1\n  AdCallScriptPrefab     1\n"})
        EXPECT_NE(table.output.find(line), std::string::npos) << table.output;
}

TEST(AdReport, CountsBannerImpressionsRepeatedRewardsAndOnePaidEventPerShow) {
    DataFolder data;
    // The name r.json matters: the list of impressions is looked for below as r.impressions.jsonl
    // in the same folder.
    const fs::path script = data.path() / "s.scenario", profile = data.path() / "p.json",
                   report = data.path() / "r.json";
    // Every event of a rewarded show raised twice: two rewards granted, one credited, one paid.
    std::ofstream(profile)
        << R"({"orvia": {"rewarded": {"duplicate": 1}}, "applovin": {"rewarded": {"duplicate": 1}}})";
    // The first rewarded ad is watched through the panel's button, the second by calling the
    // AppLovin component directly, so one run covers two networks. The waits leave time for
    // loading and for each ad to end.
    std::ofstream(script) << "wait 13\npress WatchAdButton\nwait 1\npress RewardButton\nwait 5\n"
                             "call AppLovinRewardedAdScript.ShowRewardedAdApplovin\nwait 5\n";
    const Result played =
        run("--headless --scenario " + script.string() + " --profile " + profile.string() +
            " --data " + data.path().string() + " --ad-report " + report.string());
    ASSERT_EQ(played.status, 0) << played.output;
    std::ifstream in(report);
    const nlohmann::json json = nlohmann::json::parse(in);
    const auto& n = json["networks"];
    EXPECT_EQ(n["admob"]["banner"]["shows"], 1);  // on screen from the launch scene on
    // With every event raised twice, two rewards are reported, but only one may reach the wallet
    // and one be paid. The value follows from the eCPM of 10 in the table below: 10 / 1000 for one
    // show is 0.01.
    for (const char* network : {"orvia", "applovin"}) {
        SCOPED_TRACE(network);
        EXPECT_EQ(n[network]["rewarded"]["shows"], 1);
        EXPECT_EQ(n[network]["rewarded"]["rewards"], 2);
        EXPECT_EQ(n[network]["rewarded"]["rewardsCredited"], 1);
        EXPECT_EQ(n[network]["rewarded"]["paidEvents"], 1);
        EXPECT_EQ(n[network]["rewarded"]["paidValue"], 0.01);
    }
    std::ifstream lines(data.path() / "r.impressions.jsonl");
    std::vector<std::string> impressions;
    // One JSON object per line, so the lines can be counted and compared as text. Keys come out in
    // alphabetical order, which is what the expected strings rely on.
    for (std::string line; std::getline(lines, line);) impressions.push_back(line);
    ASSERT_EQ(impressions.size(), 3u);
    const std::string banner =
        R"({"format":"banner","network":"admob","placement":"AdCallScriptPrefab","time":4.017,)";
    // Only the start is compared, up to and including the time. The rest of the banner's line is
    // left open, whereas the AppLovin line below is checked to its end.
    EXPECT_EQ(impressions[0].substr(0, banner.size()), banner);
    // The time is game time: the script waits 13, 1 and 5 seconds before this call, which makes
    // 19, and the last 0.017 comes on top. A change to the waits above changes this number.
    EXPECT_EQ(impressions[2],
              R"({"format":"rewarded","network":"applovin","placement":"AddPanel","time":19.017,)"
              R"("unit":"YOUR_APPLOVIN_REWARDED_ID","value":0.01})");
    // Compared as a whole object, so a placement's entry holds these three numbers and no others.
    EXPECT_EQ(json["placements"]["AddPanel"]["orvia"]["rewarded"],
              nlohmann::json({{"shows", 1}, {"rewardsCredited", 1}, {"paidValue", 0.01}}));
    const Result table = run("report " + report.string());
    EXPECT_NE(table.output.find("\napplovin  rewarded             4      4  100.0      0      1"
                                "       0      0       2        1     1     0.0100    10.00\n"),
              std::string::npos)
        << table.output;
    EXPECT_NE(
        table.output.find("\n  AddPanel               applovin  rewarded           1        1 "
                          "    0.0100    10.00\n"),
        std::string::npos)
        << table.output;
}

// Each network and format pays the profile's eCPM; a spread moves each paid event by draws of its
// own, so the run's log (every other seeded draw) stays the same and the same seed repeats it.
TEST(AdReport, PaidEventsCarryTheProfilesEcpmAndItsSpreadMovesNothingElse) {
    DataFolder data;
    const fs::path script = data.path() / "s.scenario", report = data.path() / "r.json";
    std::ofstream(script) << "wait 13\npress WatchAdButton\nwait 1\n"
                             "call AppLovinRewardedAdScript.ShowRewardedAdApplovin\nwait 5\n";
    struct Run {
        std::string log;
        double value;
        std::string table;
    };
    // Plays the same script and seed under the given rewarded settings and gathers the log, the
    // paid value and the printed table. The profile and the report are overwritten by each call,
    // so everything is read before returning, and each run has its own store so that all start
    // alike.
    auto play = [&](const std::string& rewarded) {
        const fs::path profile = data.path() / "p.json";
        std::ofstream(profile, std::ios::trunc)
            << R"({"applovin": {"rewarded": )" + rewarded + "}}";
        DataFolder store;
        const Result played = run("--headless --seed 5 --scenario " + script.string() +
                                  " --profile " + profile.string() + " --data " +
                                  store.path().string() + " --ad-report " + report.string());
        EXPECT_EQ(played.status, 0) << played.output;
        std::ifstream in(report);
        const auto json = nlohmann::json::parse(in);
        return Run{played.output, json["networks"]["applovin"]["rewarded"]["paidValue"],
                   run("report " + report.string()).output};
    };
    const Run plain = play(R"({"ecpm": 20})");
    // eCPM is the price of a thousand shows, so one show at 20 pays 20 / 1000 = 0.02.
    EXPECT_DOUBLE_EQ(plain.value, 0.02);
    EXPECT_NE(plain.table.find("     1     0.0200    20.00\n"), std::string::npos) << plain.table;
    const Run spread = play(R"({"ecpm": 20, "ecpmSpread": 0.5})");
    EXPECT_EQ(spread.log, plain.log);
    // A spread of 0.5 lets the price move by half in each direction, from 10 to 30, which is 0.01
    // to 0.03 for one show. The check against exactly 0.02 below then shows that the spread was
    // applied at all.
    EXPECT_GE(spread.value, 0.01);
    EXPECT_LE(spread.value, 0.03);
    EXPECT_NE(spread.value, 0.02);
    EXPECT_EQ(play(R"({"ecpm": 20, "ecpmSpread": 0.5})").value, spread.value);
}

namespace {

// One network and format shown in a run under a profile giving each its own eCPM.
struct EcpmCase {
    // The network and the format are used as keys in the report and as the first words of its
    // table row, so they must be spelled as the report spells them.
    const char* network;
    const char* format;
    double ecpm;           // the profile's
    std::string scenario;  // plays one impression of it
};
// GoogleTest finds this by the type of its argument and uses it in failure messages, which
// requires it to stand in the same namespace as EcpmCase. Otherwise it would print the struct's
// raw bytes.
void PrintTo(const EcpmCase& c, std::ostream* out) {
    *out << c.network << " " << c.format;
}

// Into the park and the pause menu's interstitial; the menu's one rewarded button.
const std::string kPause = "wait 3.5\ntap 0.5 0.06\nwait 1\ntap 0.035 0.05\nwait 5\n";
// The second of waiting between the two presses lets the panel's first load arrive. Pressing at
// once finds no ad in the shipped scenes, as a test further down shows.
const std::string kReward = "wait 3.5\npress WatchAdButton\nwait 1\npress RewardButton\nwait 5\n";
// All ten prices differ, so a value booked under the wrong network or format cannot match by
// chance.
const std::string kEcpmProfile = R"({
  "admob": {"banner": {"ecpm": 1.5}, "interstitial": {"ecpm": 7}, "rewarded": {"ecpm": 13},
            "appopen": {"ecpm": 3}},
  "applovin": {"banner": {"ecpm": 2}, "interstitial": {"ecpm": 8}, "rewarded": {"ecpm": 14}},
  "orvia": {"banner": {"ecpm": 2.5}, "interstitial": {"ecpm": 9}, "rewarded": {"ecpm": 15}}})";

// Networks are tried in turn, so reaching a later one means making the others fail: AppLovin's
// banner shows once AdMob's fails, and Orvia's once both do. Orvia comes first for the rewarded
// button, so its row needs no failures, and AppLovin's rewarded ad is called directly.
const EcpmCase kEcpmCases[] = {
    {"admob", "banner", 1.5, "wait 6\n"},
    {"applovin", "banner", 2, "ads admob banner fail always\nwait 6\n"},
    {"orvia", "banner", 2.5,
     "ads admob banner fail always\nads applovin banner fail always\nwait 6\n"},
    {"admob", "interstitial", 7,
     "ads applovin interstitial fail always\nads orvia interstitial fail always\n" + kPause},
    {"applovin", "interstitial", 8,
     "ads admob interstitial fail always\nads orvia interstitial fail always\n" + kPause},
    {"orvia", "interstitial", 9,
     "ads admob interstitial fail always\nads applovin interstitial fail always\n" + kPause},
    {"admob", "rewarded", 13, "ads orvia rewarded fail always\n" + kReward},
    {"applovin", "rewarded", 14,
     "wait 3.5\npress WatchAdButton\nwait 1\ncall "
     "AppLovinRewardedAdScript.ShowRewardedAdApplovin\nwait 5\n"},
    {"orvia", "rewarded", 15, kReward},
    {"admob", "appopen", 3, "wait 3.5\nfocus off\nwait 1\nfocus on\nwait 5\n"},
};

// Adds nothing of its own; it ties the parameter type to the TEST_P below.
class ReportEcpm : public ::testing::TestWithParam<EcpmCase> {};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Networks, ReportEcpm, ::testing::ValuesIn(kEcpmCases), CaseName());

// Every network and format raises a paid event with each impression, worth the profile's eCPM:
// under a fixed seed the report's eCPM, per network and format and per placement, is the profile's.
TEST_P(ReportEcpm, EachNetworkAndFormatReportsTheProfilesEcpm) {
    const EcpmCase& c = GetParam();
    DataFolder data;
    const fs::path script = data.path() / "s.scenario", profile = data.path() / "p.json",
                   report = data.path() / "r.json";
    std::ofstream(profile) << kEcpmProfile;
    std::ofstream(script) << c.scenario;
    const Result played =
        run("--headless --seed 7 --scenario " + script.string() + " --profile " + profile.string() +
            " --data " + data.path().string() + " --ad-report " + report.string());
    ASSERT_EQ(played.status, 0) << played.output;
    std::ifstream in(report);
    const nlohmann::json json = nlohmann::json::parse(in);
    const auto& row = json["networks"][c.network][c.format];
    // Asserted because the checks that follow divide by the number of shows.
    ASSERT_GE(row["shows"].get<long>(), 1) << row;
    EXPECT_EQ(row["paidEvents"], row["shows"]);
    // Turns the money back into a price per thousand shows: one Orvia rewarded show paying 0.015
    // gives 0.015 * 1000 / 1 = 15. The small tolerance allows for rounding in the sums.
    EXPECT_NEAR(row["paidValue"].get<double>() * 1000 / row["shows"].get<double>(), c.ecpm, 1e-9);
    // Adds up the shows of every placement that used this network and format. The sum must equal
    // the network's own count, so no impression is lost or booked under two placements.
    long placed = 0;
    for (const auto& [name, networks] : json["placements"].items())
        if (networks.contains(c.network) && networks[c.network].contains(c.format)) {
            const auto& p = networks[c.network][c.format];
            placed += p["shows"].get<long>();
            EXPECT_NEAR(p["paidValue"].get<double>() * 1000 / p["shows"].get<double>(), c.ecpm,
                        1e-9)
                << name;
        }
    EXPECT_EQ(placed, row["shows"].get<long>());
    char ecpm[16];
    // Formats the price as the table's last column does, with the line end included: 15 becomes
    // three blanks, "15.00" and a line break, nine characters that fit the buffer with its final
    // zero.
    std::snprintf(ecpm, sizeof ecpm, "%8.2f\n", c.ecpm);
    const std::string table = run("report " + report.string()).output;
    // Rebuilds the start of the table row: the network padded to ten characters, then the format
    // and a blank. "orvia" gets five blanks and "applovin" two.
    const std::string network =
        std::string(c.network) + std::string(10 - std::strlen(c.network), ' ') + c.format + " ";
    // The leading line break pins the match to the start of a line. Rows of the placement table
    // are indented, so they cannot be taken for the network's row.
    const std::size_t at = table.find("\n" + network);
    ASSERT_NE(at, std::string::npos) << table;
    // The length counts from the break before the row to the break after it, and the text starts
    // one later, so the closing break is included, as the ending compared below needs it.
    const std::string line = table.substr(at + 1, table.find('\n', at + 1) - at);
    EXPECT_TRUE(line.ends_with(ecpm)) << line;
}

// The menu's rewarded panel stays switched off until opened: a tap on its button at once finds
// an ad only where its host preloads.
TEST(GameRun, AChildsTapAtOnceOnTheRewardedPanelFindsAnAdWhereItsHostPreloads) {
    DataFolder data;
    const fs::path script = data.path() / "s.scenario", preloading = data.path() / "preloading";
    fs::copy(XP_SOURCE_DIR "/scenes", preloading, fs::copy_options::recursive);
    // The flag is asserted because a copy left unchanged would behave as the shipped scenes do,
    // and the second half of the test would fail for a misleading reason.
    ASSERT_TRUE(
        setFields(preloading / "menu.json", "RewardedAdCallScriptAll", {{"preloadOnStart", true}}));
    // No wait stands between opening the panel and pressing its button; this is the tap at once
    // that the test is about. The reward of 25 reaching the wallet is the sign that an ad was
    // found and watched.
    std::ofstream(script) << "wait 3.5\npress WatchAdButton\npress RewardButton\nwait 5\n"
                             "expect-store Money 25\n";
    for (const bool preload : {false, true}) {
        SCOPED_TRACE(preload ? "preloading" : "as shipped");
        DataFolder store;
        const Result played =
            run("--headless --scenario " + script.string() + " --data " + store.path().string() +
                (preload ? " --scenes " + preloading.string() : ""));
        // The shipped scenes are expected to fail the script with status 1. That half proves the
        // tap really is too early for a load begun on opening, so the pass with preloading means
        // something.
        EXPECT_EQ(played.status, preload ? 0 : 1) << played.output;
        if (!preload) {  // the tap came before the panel's first load answered
            EXPECT_NE(played.output.find("expected store \"Money\" = 25, found 0"),
                      std::string::npos)
                << played.output;
        }
    }
}

// docs/ads.md's two orders compared: the same play and seed on the shipped scenes and on a copy
// with isAmazon on; the figures there are these.
TEST(AdReport, TwoOrdersOfNetworksComparedWithTwoRunsAsTheDocsShow) {
    DataFolder data;
    const fs::path script = data.path() / "s.scenario", profile = data.path() / "p.json",
                   other = data.path() / "other";
    std::ofstream(profile) << R"({"admob": {"interstitial": {"ecpm": 8}},
        "applovin": {"interstitial": {"ecpm": 12}}, "orvia": {"interstitial": {"ecpm": 6}}})";
    // Three interstitials in one run: the first three taps and waits enter the park and pause, and
    // the next two lines each leave the pause menu and pause again. The taps are screen fractions,
    // so moving those buttons in the scenes breaks this script.
    std::ofstream(script) << "wait 3.5\ntap 0.5 0.06\nwait 1\ntap 0.035 0.05\nwait 5\n"
                             "tap 0.51 0.30\nwait 1\ntap 0.035 0.05\nwait 5\n"
                             "tap 0.51 0.30\nwait 1\ntap 0.035 0.05\nwait 5\n";
    fs::copy(XP_SOURCE_DIR "/scenes", other, fs::copy_options::recursive);
    ASSERT_TRUE(setFields(other / "launch.json", "AddsIdsAll", {{"isAmazon", true}}));
    // Takes the scenes as a piece of command line, empty for the shipped ones. Each call writes
    // its report under its own name and uses a new store, so the two orders are compared from the
    // same start.
    auto play = [&](const std::string& scenes, const char* name) {
        DataFolder store;
        const fs::path report = data.path() / name;
        const Result played = run("--headless --seed 7 --scenario " + script.string() +
                                  " --profile " + profile.string() + scenes + " --data " +
                                  store.path().string() + " --ad-report " + report.string());
        EXPECT_EQ(played.status, 0) << played.output;
        std::ifstream in(report);
        return nlohmann::json::parse(in);
    };
    const auto first = play("", "first.json");
    const auto second = play(" --scenes " + other.string(), "second.json");
    // Holds a reference to the report, which is fine because both reports outlive the loop.
    struct Shown {
        const nlohmann::json& report;
        const char* network;
        double value;
    };
    // Three shows at the profile's prices: Orvia first gives 3 * 6 / 1000 = 0.018, and AdMob first
    // gives 3 * 8 / 1000 = 0.024. The eCPM differs between networks so that the value also tells
    // which one was shown.
    for (const Shown& s : {Shown{first, "orvia", 0.018}, Shown{second, "admob", 0.024}}) {
        SCOPED_TRACE(s.network);
        const auto& row = s.report["networks"][s.network]["interstitial"];
        EXPECT_EQ(row["shows"], 3);
        // One request more than there were shows, which is an ad asked for that no pause in the
        // script used.
        EXPECT_EQ(row["requests"], 4);
        EXPECT_NEAR(row["paidValue"].get<double>(), s.value, 1e-12);
        EXPECT_NEAR(
            s.report["placements"]["AdCallScriptPrefab"][s.network]["interstitial"]["paidValue"]
                .get<double>(),
            s.value, 1e-12);
    }
}

TEST(AdReport, AReportThatDoesNotReadGivesOneLineAndNothingElse) {
    DataFolder data;
    // A complete row with every field in order. Each bad case changes one value of it, so the
    // complaint must be about that value and not about a missing one.
    const nlohmann::json row = {{"requests", 1},
                                {"fills", 1},
                                {"loadFailures", nlohmann::json::object()},
                                {"shows", 0},
                                {"showFailures", nlohmann::json::object()},
                                {"clicks", 0},
                                {"rewards", 0},
                                {"rewardsCredited", 0},
                                {"paidEvents", 0},
                                {"paidValue", 0}};
    auto report = [](const std::string& network, const nlohmann::json& fields) {
        return nlohmann::json{{"networks", {{network, {{"banner", fields}}}}},
                              {"refusedByPacing", {{"interstitial", 0}}}}
            .dump();
    };
    // The row with one value as the file would have it.
    auto with = [&](const std::string& key, const std::string& value) {
        // Works on the text because some of the values, such as 1e30 or a number at the edge of 64
        // bits, have to reach the file exactly as written and not as a JSON library would store
        // them.
        const std::string text = report("admob", row);
        const std::string field = "\"" + key + "\":";
        const std::size_t at = text.find(field) + field.size();
        // Finds where the old value ends: an object runs to its closing brace, anything else to
        // the next comma or brace. This holds only for values without nesting, as these are. With
        // "clicks" and "-1", "clicks":0 becomes "clicks":-1.
        const std::size_t end =
            text[at] == '{' ? text.find('}', at) + 1 : text.find_first_of(",}", at);
        return text.substr(0, at) + value + text.substr(end);
    };
    // The largest signed 64-bit number, 2^63 - 1. It is valid as a single count, so two of them
    // are needed to show that the sum is checked as well.
    const std::string big = "9223372036854775807";
    struct Case {
        const char* what;
        std::string text;  // "/" for a folder
        std::string line;  // after "FILE: "
    };
    const Case cases[] = {
        {"a folder", "/", "a folder, not a file"},
        {"the build list", R"([{"index": 0, "name": "L", "file": "l.json"}])",
         "not an ad report: expects an object {...}"},
        {"a count past 64 bits", with("requests", "18446744073709551615"),
         R"(not an ad report: "networks", "admob", "banner", "requests": expects a whole number )"
         "from 0 to 9223372036854775807, found 18446744073709551615"},
        {"a count that is no whole number", with("requests", "1e30"),
         R"(not an ad report: "networks", "admob", "banner", "requests": expects a whole number )"
         "from 0 to 9223372036854775807, found 1e+30"},
        {"a negative count", with("clicks", "-1"),
         R"(not an ad report: "networks", "admob", "banner", "clicks": expects a whole number )"
         "from 0 to 9223372036854775807, found -1"},
        {"failures adding up past 64 bits",
         with("loadFailures", "{\"NoFill\": " + big + ", \"Timeout\": " + big + "}"),
         R"(not an ad report: "networks", "admob", "banner", "loadFailures": the counts add up )"
         "past 9223372036854775807"},
        {"nesting past the bound", std::string(100000, '['),
         "not an ad report: nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = data.path() / "r.json";
        // The first case leaves a folder under this name, and a stream cannot be opened on a
        // folder, so the old entry is removed whatever its kind.
        fs::remove_all(file);
        if (c.text == "/")
            fs::create_directories(file);
        else
            std::ofstream(file) << c.text;
        const Result r = run("report " + file.string());
        EXPECT_EQ(r.status, 2);
        // The whole output again: no table heading may appear before the fault, so the report has
        // to be checked to its end before printing starts.
        EXPECT_EQ(r.output, file.string() + ": " + c.line + "\n");
    }
    // Names with control characters are escaped, and a long one widens its row but keeps it.
    const fs::path file = data.path() / "odd.json";
    // The name contains an escape byte and a line break, and is far wider than its column. Such a
    // name can come from any file passed to the report command, so it must not reach the terminal
    // raw or split a row.
    std::ofstream(file) << report("ad\x1b[2Jmob\nx" + std::string(200, 'n'), row);
    const Result r = run("report " + file.string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("\nad\\x1b[2Jmob\\x0ax" + std::string(200, 'n') + " banner "),
              std::string::npos)
        << r.output;
    // Three line ends: the heading, the row and the line on pacing. A line break printed from the
    // name itself would make a fourth.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 3) << r.output;
}

TEST(CommandLine, AMistypedWordGetsASuggestionAndAReportFolderIsCheckedAtStart) {
    const Result typo = run("audti");
    EXPECT_EQ(typo.status, 2);
    // Only the first line is compared, which leaves the help that may follow free to change.
    EXPECT_EQ(typo.output.substr(0, typo.output.find('\n')),
              "The following argument was not expected: audti (did you mean \"audit\"?)");
    // The same for an option of a subcommand: the suggestion must come from the options that audit
    // knows.
    const Result flag = run("audit --audiance children");
    EXPECT_EQ(flag.status, 2);
    EXPECT_NE(flag.output.find("(did you mean \"--audience\"?)"), std::string::npos) << flag.output;
    const Result help = run("audit --help");
    EXPECT_NE(help.output.find("--audience"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("--scenes"), std::string::npos) << help.output;
    DataFolder data;
    // A report is written at the end of a run, so a folder that does not exist would cost the
    // maker the whole run. The fault must therefore be the first line printed, with status 2.
    const Result missing = run("--headless --scenario " + scenario("purchase") + " --data " +
                               data.path().string() + " --ad-report /nonexistent/r.json");
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.output.substr(0, missing.output.find('\n')),
              "--ad-report: no such folder /nonexistent");
    // A path that exists but is a folder is a second way for the report to be unwritable, with a
    // message of its own.
    const Result folder = run("--headless --scenario " + scenario("purchase") + " --data " +
                              data.path().string() + " --ad-report " + data.path().string());
    EXPECT_EQ(folder.status, 2);
    EXPECT_EQ(folder.output.substr(0, folder.output.find('\n')),
              "--ad-report: " + data.path().string() + " is a folder, not a file");
}

TEST(GameRun, ComponentsGiveEachFieldItsTypeDefaultAndMeaning) {
    const Result r = run("components");
    EXPECT_EQ(r.status, 0);
    // Each text starts with a line break and two blanks, which ties it to the beginning of an
    // indented line. Those that end in a colon and a blank leave the meaning open, so its wording
    // can be edited freely. "price" appears twice because one is class-wide and the other is not.
    for (const char* line :
         {"\n  giftName: string, class-wide, default \"\": what the buy button buys",
          "\n  price: int, class-wide, default 0: ",
          "\n  NeverAsk: bool, class-wide, default false: ",
          "\n  isRewardedAdsOneButtonClickStatic: bool, class-wide, default false: ",
          // Defaults are the components' own: an Orvia banner sits at the top unless told.
          "\n  OrviaBannerPosition: enum (TOP_LEFT | TOP_CENTER | TOP_RIGHT | BOTTOM_LEFT | "
          "BOTTOM_CENTER | BOTTOM_RIGHT | CENTER), default TOP_CENTER: ",
          "\n  price: int, default 0: "})
        EXPECT_NE(r.output.find(line), std::string::npos) << line;
}

// A headless run starts fast and small: the program links no window, GL or sound library.
TEST(GameRun, TheHeadlessProgramLinksNoWindowLibraries) {
    // ldd lists the shared libraries the program would load, those needed by other libraries
    // included, so a window library pulled in indirectly is found too.
    const Result r = shell("ldd " XP_EXE);
    // Has to be an assertion: if ldd failed, its output would name no library and every check
    // below would pass.
    ASSERT_EQ(r.status, 0) << r.output;
    // These are parts of library names without version numbers, so "SDL" matches whichever release
    // is linked.
    for (const char* library : {"SDL", "libX11", "libGL", "libEGL", "asound", "pulse", "png"})
        EXPECT_EQ(r.output.find(library), std::string::npos) << library << "\n" << r.output;
}
