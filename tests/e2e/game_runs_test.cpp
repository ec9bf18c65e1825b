// Runs the real game (xmaspark-headless, the game's own scenes), as a maker or CI would.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/e2e/support/Program.h"

namespace fs = std::filesystem;
using e2e::DataFolder;
using e2e::Result;
using e2e::run;
using e2e::scenario;
using e2e::shell;

class DemoScenario : public ::testing::TestWithParam<const char*> {};

TEST_P(DemoScenario, PassesEveryExpect) {
    DataFolder data;
    const Result r =
        run("--headless --scenario " + scenario(GetParam()) + " --data " + data.path().string());
    EXPECT_EQ(r.status, 0) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Demos, DemoScenario,
                         ::testing::Values("purchase", "offline_launch", "reward_to_ride",
                                           "pause_interstitial", "failing_network", "back_key"));

TEST(GameRun, TheChildrensDemoPassesWithTheChildrensAudienceOnly) {
    // Its own first lines name the audience and keep the settings in memory: no flag needed.
    const std::string args = "--headless --scenario " + scenario("children");
    const Result children = run(args);
    EXPECT_EQ(children.status, 0) << children.output;
    EXPECT_EQ(run(args).output, children.output);              // nothing was left in a data folder
    const Result general = run(args + " --audience general");  // a flag wins over the line
    EXPECT_EQ(general.status, 1);                              // the general audience tags nothing
    EXPECT_NE(general.output.find("expected admob banner request child-directed, found untagged"),
              std::string::npos)
        << general.output;
}

std::string inputScenario(const std::string& name) {
    return std::string(XP_SOURCE_DIR) + "/tests/e2e/input/" + name + ".scenario";
}

// One tap on "Rate" opens the gate and leaves it up, whichever numbers it shows.
TEST(InputRun, TheTapThatOpensTheParentalGateDoesNotAnswerIt) {
    for (int seed = 1; seed <= 40; ++seed) {
        DataFolder data;
        const Result r =
            run("--headless --audience children --seed " + std::to_string(seed) + " --scenario " +
                inputScenario("rate_tap") + " --data " + data.path().string());
        EXPECT_EQ(r.status, 0) << "seed " << seed << ": " << r.output;
    }
}

TEST(InputRun, APauseHeldWhileAnAdComesUpIsLiftedOverTheAdNotTheGame) {
    DataFolder data;
    const Result r = run("--headless --scenario " + inputScenario("held_pause") + " --data " +
                         data.path().string());
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(GameRun, SameSeedGivesTheSameLog) {
    DataFolder a, b;
    const std::string args = "--headless --scenario " + scenario("reward_to_ride") + " --seed 7";
    const Result first = run(args + " --data " + a.path().string());
    const Result second = run(args + " --data " + b.path().string());
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.output, second.output);
}

// A scenario's first lines set what a run needs before it starts; a flag still wins.
TEST(GameRun, AScenarioCarriesItsSeedProfileNetworkAndStore) {
    DataFolder dir;
    const fs::path scripts = dir.path() / "scripts";
    fs::create_directories(scripts / "profiles");
    // Half the banners fill, so the seed shows in the log.
    std::ofstream(scripts / "profiles/half.json") << R"({"admob": {"banner": {"fillRate": 0.5}},
        "orvia": {"banner": {"fillRate": 0.5}}, "applovin": {"banner": {"fillRate": 0.5}}})";
    std::ofstream(scripts / "profiles/bad.json") << R"({"admob": {"banner": {"fillRate": 2}}})";
    const std::string body = "store-set Money int 7\nwait 30\nexpect-store Money 7\n";
    const auto write = [&](const char* name, const std::string& text) {
        std::ofstream(scripts / name) << text;
        return (scripts / name).string();
    };
    const std::string self = write(
                          "self.scenario",
                          "format 1\nseed 5\nprofile profiles/half.json\nfresh-store\n" + body),
                      plain = write("plain.scenario", body);
    const std::string home = "XDG_DATA_HOME=" + (dir.path() / "home").string() + " ";
    const Result own = shell(home + XP_EXE " --scenario " + self);
    ASSERT_EQ(own.status, 0) << own.output;
    EXPECT_FALSE(fs::exists(dir.path() / "home")) << "fresh-store keeps no data folder";
    const Result flags =
        run("--scenario " + plain + " --seed 5 --profile " +
            (scripts / "profiles/half.json").string() + " --data " + (dir.path() / "a").string());
    EXPECT_EQ(own.output, flags.output);
    const Result reseeded =
        run("--scenario " + self + " --seed 6 --data " + (dir.path() / "b").string());
    EXPECT_EQ(reseeded.status, 0) << reseeded.output;
    EXPECT_NE(reseeded.output, own.output);  // --seed wins over the line
    EXPECT_EQ(run("--data " + (dir.path() / "b").string() + " store get Money").output, "7\n")
        << "--data wins over fresh-store";

    const Result offline =
        run("--scenario " +
            write("offline.scenario",
                  "offline\nfresh-store\nwait 5\nexpect-active ConnectivityCanvas on\n"));
    EXPECT_EQ(offline.status, 0) << offline.output;

    const struct {
        const char* text;
        std::string said;  // the one line, after the file's name
    } bad[] = {
        {"profile profiles/bad.json\nwait 1\n", (scripts / "profiles/bad.json").string() +
                                                    ": admob.banner.fillRate: expected a number "
                                                    "from 0 to 1, found 2"},
        {"seed many\n", ":1: usage: seed N (a whole number from 0)"},
        {"audience toddlers\n", ":1: usage: audience children|general"},
        {"wait 1\nseed 3\n", ":2: seed belongs among the first lines, before every other command"},
        {"seed 3\nformat 1\n", ":2: format belongs on the first line"},
        {"format 2\nwait 1\n", ":1: format 2 is newer than this program replays (up to 1)"},
    };
    for (const auto& c : bad) {
        const std::string file = write("bad.scenario", c.text);
        const Result r = run("--scenario " + file + " --data " + (dir.path() / "c").string());
        EXPECT_EQ(r.status, 2) << c.text;
        const std::string line = c.said[0] == ':' ? file + c.said : c.said;
        EXPECT_EQ(r.output, line + "\n") << c.text;
    }
}

TEST(GameRun, TheWalletSurvivesARestart) {
    DataFolder data;
    const fs::path script = data.path() / "spend.scenario";
    std::ofstream(script) << "store-set Money int 12\nwait 3.5\nexpect-scene 1\n";
    ASSERT_EQ(
        run("--headless --scenario " + script.string() + " --data " + data.path().string()).status,
        0);
    const Result listed = run("--data " + data.path().string() + " store get Money");
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.output, "12\n");
}

TEST(GameRun, BadInputGivesOneLineNamingWhereAndANonZeroExit) {
    DataFolder data;
    const fs::path script = data.path() / "bad.scenario";
    std::ofstream(script) << "wait 1\nexpect-scene one\n";
    Result r = run("--headless --scenario " + script.string() + " --data " + data.path().string());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.output, script.string() + ":2: INDEX must be a whole number, found \"one\"\n");

    const fs::path profile = data.path() / "profile.json";
    std::ofstream(profile) << "{\"admob\": {\"banner\": {\"fillRate\": \"lots\"}}}";
    r = run("--headless --scenario " + scenario("purchase") + " --profile " + profile.string() +
            " --data " + data.path().string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find(profile.string()), std::string::npos) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

TEST(GameRun, AnUnreadableStoreIsMovedAsideAndTheGameStartsEmpty) {
    DataFolder data;
    const fs::path file = data.path() / "settings.db";
    std::ofstream(file) << "not a store at all";
    const fs::path script = data.path() / "fresh.scenario";
    std::ofstream(script) << "expect-store Money absent\nwait 3.5\nexpect-store Money 0\n";
    const Result r =
        run("--headless --scenario " + script.string() + " --data " + data.path().string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fs::exists(data.path() / "settings.db.bad"));
    std::ifstream moved(data.path() / "settings.db.bad");
    std::string kept((std::istreambuf_iterator<char>(moved)), {});
    EXPECT_EQ(kept, "not a store at all");
}

TEST(GameRun, ARunWhoseSaveFailedEndsWithStatusThreeAfterItsLine) {
    DataFolder data;
    // The store file points into a folder that is not there: every save fails.
    fs::create_symlink(data.path() / "missing" / "settings.db", data.path() / "settings.db");
    const fs::path script = data.path() / "run.scenario";
    std::ofstream(script) << "wait 1\n";
    const Result r =
        run("--headless --scenario " + script.string() + " --data " + data.path().string());
    EXPECT_EQ(r.status, 3) << r.output;
    EXPECT_NE(r.output.find("settings.db not saved ("), std::string::npos) << r.output;
}

// Faults in the command line itself: exit status 2 with CLI's message, control bytes escaped.
TEST(GameRun, CommandLineFaultsExitTwo) {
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
    };
    for (const auto& c : cases) {
        const Result r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.said), std::string::npos) << c.args << "\n" << r.output;
        EXPECT_EQ(r.output.find('\x1b'), std::string::npos) << c.args;
    }
}

// The failing side of every expect command: its line with what was expected and found, exit 1.
TEST(GameRun, EveryExpectCanFail) {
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
    };
    for (const auto& c : cases) {
        DataFolder data;
        const fs::path script = data.path() / "fails.scenario";
        std::ofstream(script) << c.scenario << '\n';
        const Result r = run("--headless --scenario " + script.string() + " --data " +
                             data.path().string() + " --hide .");
        EXPECT_EQ(r.status, 1) << c.scenario << "\n" << r.output;
        EXPECT_EQ(r.output, script.string() + ":" + c.message + "\n") << c.scenario;
    }
}

// A launch scene that cannot be made ends the run with its line and exit status 2; the
// scenario's expects never get to pass on nothing.
TEST(GameRun, ABrokenLaunchSceneEndsTheRun) {
    const struct {
        const char* file;
        const char* line;  // after the file's path
    } cases[] = {
        {"{\"objects\": [", ": line 1, column 14: syntax error while parsing value"},
        {"{\"objects\": [{\"name\": \"Sled\", \"components\": [{\"type\": \"Rocket\"}]}]}",
         ": object \"Sled\", component \"Rocket\": no such component type"},
    };
    for (const auto& c : cases) {
        DataFolder data;
        const fs::path scenes = data.path() / "scenes";
        fs::create_directories(scenes);
        std::ofstream(scenes / "build.json") << R"([{"index": 0, "name": "L", "file": "l.json"}])";
        std::ofstream(scenes / "l.json") << c.file;
        std::ofstream(data.path() / "s.scenario") << "wait 1\nexpect-scene -1\n";
        const Result r = run("--headless --scenario " + (data.path() / "s.scenario").string() +
                             " --scenes " + scenes.string() + " --data " + data.path().string());
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_EQ(r.output.rfind((scenes / "l.json").string() + c.line, 0), 0) << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
}

TEST(Audit, ReportsTheChildrensRuleBreaksOfTheShippedScenesAndIsCleanOnAChildrensSet) {
    const std::string children = " --scenes " XP_SOURCE_DIR "/tests/e2e/children_scenes";
    struct Case {
        const char* args;
        int status;
        std::vector<const char*> lines;  // among the output
        std::vector<const char*> absent;
    };
    const Case cases[] = {
        {"audit --audience children",
         1,
         {"launch.json: AdCallScriptPrefab: TestModesAllNetworks: isTestAdds is on: a release "
          "build would show test ads",
          "launch.json: AdCallScriptPrefab/AppLovin: AppLovinAddInstertialCall: AppLovin does not "
          "serve children",
          "menu.json: CrossPromoPanel: NativeAddCross: a cross-promotion link leaves the app",
          "menu.json: MenuCanvas/PrivacyButton: UiButton: 0% of the screen's height from the "
          "AdMob banner (at least 8%: accidental clicks)",
          "menu.json: CrossPromoPanel: NativeAddCross: a second ad placement on this screen (the "
          "first: AddPanel)"},
         {}},
        {"audit", 1, {"isTestAdds is on"}, {"AppLovin does not serve children"}},
        {"audit --audience children --scenes " XP_SOURCE_DIR "/tests",
         2,
         {"build.json: cannot be read"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = run(c.args);
        EXPECT_EQ(r.status, c.status) << r.output;
        for (const char* line : c.lines) EXPECT_NE(r.output.find(line), std::string::npos) << line;
        for (const char* line : c.absent) EXPECT_EQ(r.output.find(line), std::string::npos) << line;
    }
    const Result clean = run("audit" + children);
    EXPECT_EQ(clean.status, 0) << clean.output;
    EXPECT_EQ(clean.output, "audit: 2 scenes, nothing against the rules for children\n");
    // The children's set is a working game: its requests are tagged from its own setting.
    DataFolder data;
    const Result played =
        run("--headless" + children + " --data " + data.path().string() +
            " --scenario " XP_SOURCE_DIR "/tests/e2e/children_scenes/tagged.scenario");
    EXPECT_EQ(played.status, 0) << played.output;
}

TEST(AdReport, TheRunsNumbersPerNetworkAndFormatAsJsonAndAsATable) {
    DataFolder data;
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
    EXPECT_EQ(admob["requests"], 1);
    EXPECT_EQ(admob["loadFailures"]["NoFill"], 1);
    const auto& orvia = json["networks"]["orvia"]["rewarded"];
    EXPECT_EQ(orvia["shows"], 1);
    EXPECT_EQ(orvia["rewards"], 1);
    EXPECT_EQ(orvia["rewardsCredited"], 1);
    EXPECT_FALSE(json["networks"].contains("applovin"));
    EXPECT_EQ(json["refusedByPacing"]["interstitial"], 1);

    const Result table = run("report " + report.string());
    EXPECT_EQ(table.status, 0);
    for (const char* line :
         {"network   format        requests  fills failed  shows unshown clicks rewards credited",
          "  admob interstitial NoFill: 1", "interstitials refused by pacing: 1"})
        EXPECT_NE(table.output.find(line), std::string::npos) << table.output;
    EXPECT_EQ(run("report " + script.string()).status, 2);
}

TEST(GameRun, ComponentsMarkTheClassWideFields) {
    const Result r = run("components");
    EXPECT_EQ(r.status, 0);
    for (const char* line : {"\n  giftName: string, class-wide\n", "\n  price: int, class-wide\n",
                             "\n  NeverAsk: bool, class-wide\n",
                             "\n  isRewardedAdsOneButtonClickStatic: bool, class-wide\n"})
        EXPECT_NE(r.output.find(line), std::string::npos) << line;
}

// A headless run starts fast and small: the program links no window, GL or sound library.
TEST(GameRun, TheHeadlessProgramLinksNoWindowLibraries) {
    const Result r = shell("ldd " XP_EXE);
    ASSERT_EQ(r.status, 0) << r.output;
    for (const char* library : {"SDL", "libX11", "libGL", "libEGL", "asound", "pulse", "png"})
        EXPECT_EQ(r.output.find(library), std::string::npos) << library << "\n" << r.output;
}
