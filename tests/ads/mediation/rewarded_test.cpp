/*
 * Checks how a rewarded host picks a network, credits a watched ad and reports on its labels,
 * using fake adapters that record each show as a call. The routing tests need only the engine and
 * those fakes; the crediting tests add a store file in a temporary directory. There, opening the
 * scene seeds the reward key, an adapter is added to the host, and a credit with a ticket changes
 * the store, the value label and a status label. The store has to be attached before the scene
 * opens, because seeding happens during opening. Reopening the file then tells what was saved from
 * what is only in memory.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "MediationFixture.h"
#include "ads/mediation/KitCounts.h"
#include "ads/mediation/RewardCredit.h"
#include "ads/mediation/RewardedAdCallScriptAll.h"
#include "ads/mediation/RewardedAddsSettings.h"
#include "engine/gui/Ui.h"
#include "engine/store/Store.h"
#include "scenes/SceneIndex.h"

using namespace mediation_test;
using ads::RewardedAddsSettings;
using Type = engine::Store::Entry::Type;

namespace fs = std::filesystem;

namespace {

constexpr const char* kKey = "Coins";
// The first four are status labels and the last shows the stored value. Tests that compare
// statuses have to pass over CoinsText.
constexpr const char* kLabels[] = {"StatusRewardOneClick", "StatusAdmob", "StatusAppLovin",
                                   "StatusOrvia", "CoinsText"};

// A rewarded host on a store file, with the four status labels and the value label.
class RewardedTest : public MediationTest {
  protected:
    fs::path dir;
    // The fixture owns the store and the engine gets only a raw pointer. A test that assigns a new
    // store destroys the old one, so it must call attachStore again before the engine next uses
    // it.
    std::unique_ptr<engine::Store> store;
    // Neither this pointer nor settings owns anything. Both are set anew by openHost and belong to
    // the scene it opened last.
    engine::Object* host = nullptr;
    RewardedAddsSettings* settings = nullptr;

    // mkdtemp replaces the X characters in place, so the pattern has to be a writable string, and
    // dir is taken from it only afterwards. Each test thus has a directory of its own, and any
    // line the store reports while in use fails the test.
    void SetUp() override {
        MediationTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "xp_reward_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        store = engine::Store::open(dir / "settings.db",
                                    [](const std::string& line) { ADD_FAILURE() << line; });
        e.attachStore(store.get());
    }
    void TearDown() override { fs::remove_all(dir); }

    // What a later run would read back.
    std::unique_ptr<engine::Store> saved() {
        // A second store on the same file sees only what has reached the disk, so a value set but
        // not yet saved is absent here even though `store` has it.
        return engine::Store::open(dir / "settings.db", [](const std::string&) {});
    }

    // Opens the scene: labels, then the host; `configure` sets up the settings before its hooks.
    void openHost(std::function<void(RewardedAddsSettings&)> configure = {}) {
        // The labels come before the host so that they already exist when the settings seed the
        // key and write the value label.
        open(1, [&](engine::Engine& en) {
            for (const char* name : kLabels) en.createObject(name).add<engine::UiText>();
            host = &en.createObject("RewardedHost");
            settings = &host->add<RewardedAddsSettings>();
            settings->DB_Key = kKey;
            settings->textObjName = "CoinsText";
            if (configure) configure(*settings);
        });
    }

    // The label must exist, as the lookup is dereferenced without a check.
    std::string label(const char* name) { return e.findAny(name)->get<engine::UiText>()->text; }
    // The adapter goes on the object that carries the settings, which is where a credit through it
    // finds the key and the amount.
    FakeRewarded& addAdapter(Network n) { return host->add<FakeRewarded>(n, calls); }
};

// The order of preference is fixed and does not follow the order of adding: with AppLovin added
// first and AdMob second, the request still goes to AdMob.
TEST_F(MediationTest, RequestGoesToTheFirstPresentOfOrviaAdMobAppLovin) {
    struct Case {
        std::vector<Network> present;  // in the order they were added
        const char* shown;
    };
    const Case cases[] = {
        {{Network::AppLovin, Network::AdMob, Network::Orvia}, "show Orvia"},
        {{Network::AppLovin, Network::AdMob}, "show AdMob"},
        {{Network::AppLovin, Network::Orvia}, "show Orvia"},
        {{Network::AppLovin}, "show AppLovin"},
        {{}, nullptr},
    };
    for (const Case& c : cases) {
        engine::Object& o = e.createObject("RewardedHost");
        for (Network n : c.present) o.add<FakeRewarded>(n, calls);
        o.add<ads::RewardedAdCallScriptAll>().ShowAllRewardedAdsRespectively();
        EXPECT_EQ(takeCalls(), c.shown ? Calls{c.shown} : Calls{});
    }
    // The log holds a single line for all five rows: only the host without any adapter falls
    // through to the message.
    EXPECT_EQ(e.log().lines(),
              std::vector<std::string>{"No Add Call Implemented. Put your functionality here"});
}

// The walk goes Orvia, AdMob, AppLovin and moves on only while the next network is present. With
// Orvia unready and AdMob absent it ends there, although AppLovin is ready. With the mode off, an
// unready Orvia ends it at once, even beside a ready AdMob.
TEST_F(MediationTest, OneButtonModeWalksOnFromAnUnreadyNetworkToTheNextWhenPresent) {
    struct Case {
        bool oneButton;
        std::vector<std::pair<Network, bool>> present;  // and whether ready
        Calls shown;
    };
    const Case cases[] = {
        {true, {{Network::Orvia, false}, {Network::AdMob, true}}, {"show AdMob"}},
        {true,
         {{Network::Orvia, false}, {Network::AdMob, false}, {Network::AppLovin, true}},
         {"show AppLovin"}},
        {true, {{Network::Orvia, false}, {Network::AppLovin, true}}, {}},  // AdMob absent: ends
        {true, {{Network::AdMob, false}, {Network::AppLovin, false}}, {}},
        {false, {{Network::Orvia, false}, {Network::AdMob, true}}, {}},
    };
    for (const Case& c : cases) {
        // The mode lives in the run's state and not on the host. These hosts carry no settings to
        // set it, so each row does so itself.
        e.runState<ads::RewardedRun>().isRewardedAdsOneButtonClickStatic = c.oneButton;
        engine::Object& o = e.createObject("RewardedHost");
        for (auto [n, ready] : c.present) o.add<FakeRewarded>(n, calls).ready = ready;
        auto& buttons = o.add<ads::RewardedAdCallScriptAll>();
        buttons.CheckRewardedAdReady();  // says what a press would do, and asks nothing
        // Readiness must agree with the press that follows: true exactly when the row expects a
        // show.
        EXPECT_EQ(buttons.isRewardedAdReady, !c.shown.empty());
        EXPECT_TRUE(calls.empty());
        buttons.ShowAllRewardedAdsRespectively();
        EXPECT_EQ(takeCalls(), c.shown);
        e.destroy(o);
        e.step(kStep);
    }
}

// With only AdMob present, the buttons of the other networks do nothing and do not fall back to
// it. Once AppLovin and Orvia are added, the same buttons reach them.
TEST_F(MediationTest, SeparateButtonsAskOnlyTheirOwnNetwork) {
    engine::Object& o = e.createObject("RewardedHost");
    auto& buttons = o.add<ads::RewardedAdCallScriptAll>();
    o.add<FakeRewarded>(Network::AdMob, calls);
    buttons.OrviaRewardedAddShow();
    buttons.AppLovinRewardedAddShow();
    buttons.ChartBoostRewardedAddShow();
    buttons.AdColonyRewardedAddShow();
    EXPECT_TRUE(takeCalls().empty());
    o.add<FakeRewarded>(Network::AppLovin, calls);
    o.add<FakeRewarded>(Network::Orvia, calls);
    buttons.OrviaRewardedAddShow();
    buttons.AppLovinRewardedAddShow();
    EXPECT_EQ(takeCalls(), (Calls{"show Orvia", "show AppLovin"}));
    // Unlike the general request, a button whose network is absent logs nothing.
    EXPECT_TRUE(e.log().lines().empty());
}

// An absent key is seeded with 100 in the type of the mode and saved at once. A present key keeps
// its value and is not saved by opening the scene.
TEST_F(RewardedTest, SeedWritesOnlyAnAbsentKeyAndSavesIt) {
    struct Case {
        const char* name;
        bool intMode;
        std::optional<float> before;  // stored (unsaved) before the scene; float in float mode
        Type type;
        const char* text;  // the reward key's stored text afterwards
        const char* label;
        bool savedNow;
    };
    const Case cases[] = {
        {"int, absent", true, std::nullopt, Type::Int, "100", "100", true},
        {"float, absent", false, std::nullopt, Type::Float, "100", "100", true},
        {"int, present", true, 42.0f, Type::Int, "42", "42", false},
        {"float, present", false, 7.9f, Type::Float, "7.9", "7", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts without a file and with a fresh store, or the key left by the row before
        // would count as present.
        fs::remove(dir / "settings.db");
        store = engine::Store::open(dir / "settings.db", [](const std::string&) {});
        e.attachStore(store.get());
        if (c.before) {
            if (c.intMode)
                store->setInt(kKey, static_cast<int>(*c.before));
            else
                store->setFloat(kKey, *c.before);
        }
        openHost([&](RewardedAddsSettings& s) { s.IsRewardedValueInt = c.intMode; });
        ASSERT_EQ(store->entries().size(), 1u);
        EXPECT_EQ(store->entries()[0].type, c.type);
        EXPECT_EQ(store->entries()[0].text, c.text);
        // The label shows an integer read even in float mode, so a stored 7.9 appears as 7.
        EXPECT_EQ(label("CoinsText"), c.label);
        // For the rows with a value beforehand the file must lack the key: setting it did not
        // save, and neither did the scene.
        EXPECT_EQ(saved()->hasKey(kKey), c.savedNow);
    }
}

// The seed is still written when the named label does not exist. CoinsText stays blank because the
// settings no longer point to it.
TEST_F(RewardedTest, ValueLabelMissingIsSkipped) {
    openHost([](RewardedAddsSettings& s) { s.textObjName = "NoSuchLabel"; });
    EXPECT_EQ(store->getInt(kKey), 100);
    EXPECT_EQ(label("CoinsText"), "");
}

// The seeded 100 plus the configured 25 gives 125 in the store, on the label and in the file.
TEST_F(RewardedTest, CreditAddsTheConfiguredAmountSavesAndRefreshes) {
    openHost([](RewardedAddsSettings& s) { s.RewardedValueInt = 25; });
    FakeRewarded& admob = addAdapter(Network::AdMob);
    const ads::RewardTicket shown = ads::RewardTicket::issue();
    ads::creditReward(admob, Network::AdMob, shown, ads::rewardGrantedText(e, Network::AdMob));
    EXPECT_EQ(label("StatusAdmob"), "User Rewarded");
    EXPECT_EQ(label("StatusRewardOneClick"), "");
    EXPECT_EQ(label("CoinsText"), "125");
    EXPECT_EQ(saved()->getInt(kKey), 125);

    // A ticket credits once, and a spent one writes nothing either.
    e.findAny("StatusAdmob")->get<engine::UiText>()->text = "";
    ads::creditReward(admob, Network::AdMob, shown, ads::rewardGrantedText(e, Network::AdMob));
    // A default-constructed ticket was never issued, so it credits nothing, just like a spent one.
    ads::creditReward(admob, Network::AdMob, ads::RewardTicket(),
                      ads::rewardGrantedText(e, Network::AdMob));
    EXPECT_EQ(store->getInt(kKey), 125);
    EXPECT_EQ(label("StatusAdmob"), "");
    ads::creditReward(admob, Network::AdMob, ads::RewardTicket::issue(),
                      ads::rewardGrantedText(e, Network::AdMob));
    EXPECT_EQ(store->getInt(kKey), 150);  // once per ticket
    // The run's engine counts the credits for the ad report; another engine starts with none.
    EXPECT_EQ(e.runState<ads::KitCounts>().rewardsCredited[Network::AdMob], 2);
    EXPECT_TRUE(engine::Engine().runState<ads::KitCounts>().rewardsCredited.empty());

    // Adding 25 to INT_MAX - 1 would overflow, so the sum stops at INT_MAX.
    store->setInt(kKey, INT_MAX - 1);
    ads::creditReward(admob, Network::AdMob, ads::RewardTicket::issue(),
                      ads::rewardGrantedText(e, Network::AdMob));
    EXPECT_EQ(store->getInt(kKey), INT_MAX);
}

// The seeded 100 plus 2.5 is stored as 102.5 and the entry stays a float, while the label shows
// 102. Had the integer amount been used, the 1000 would show.
TEST_F(RewardedTest, FloatModeAddsTheFloatAmountAndShowsTheIntegerRead) {
    openHost([](RewardedAddsSettings& s) {
        s.IsRewardedValueInt = false;
        s.RewardedValueInt = 1000;  // not used in float mode
        s.RewardedValueFloat = 2.5f;
    });
    ads::creditReward(addAdapter(Network::Orvia), Network::Orvia, ads::RewardTicket::issue(),
                      "User Rewarded");
    EXPECT_FLOAT_EQ(store->getFloat(kKey), 102.5f);
    EXPECT_EQ(store->entries()[0].type, Type::Float);
    EXPECT_EQ(label("CoinsText"), "102");
    EXPECT_FLOAT_EQ(saved()->getFloat(kKey), 102.5f);
}

TEST_F(RewardedTest, AbsentKeyStillShowsTheRewardButCreditsNothing) {
    openHost([](RewardedAddsSettings& s) { s.RewardedValueInt = 25; });
    // The scene has already seeded 100 and shown it. Swapping in an empty store afterwards leaves
    // a host whose key is gone, and a credit must neither create the key again nor write a file.
    fs::remove(dir / "settings.db");
    store = engine::Store::open(dir / "settings.db", [](const std::string&) {});
    e.attachStore(store.get());
    ads::creditReward(addAdapter(Network::AppLovin), Network::AppLovin, ads::RewardTicket::issue(),
                      ads::rewardGrantedText(e, Network::AppLovin));
    EXPECT_EQ(label("StatusAppLovin"), "User Rewarded");
    EXPECT_FALSE(store->hasKey(kKey));
    EXPECT_EQ(label("CoinsText"), "100");  // not refreshed
    EXPECT_FALSE(fs::exists(dir / "settings.db"));
}

// Status, credit and value label are independent: with every label destroyed the stored 100 still
// becomes 105.
TEST_F(RewardedTest, MissingLabelsOrSettingsNeverStopTheRest) {
    openHost([](RewardedAddsSettings& s) { s.RewardedValueInt = 5; });
    for (const char* name : kLabels) e.destroy(*e.findAny(name));
    e.step(kStep);
    ads::creditReward(addAdapter(Network::Orvia), Network::Orvia, ads::RewardTicket::issue(),
                      "User Rewarded");
    EXPECT_EQ(store->getInt(kKey), 105);

    // An adapter whose object carries no settings: the status alone.
    engine::Object& stray = e.createObject("Stray");
    // The status label has to be made again, since the loop above destroyed it.
    e.createObject("StatusOrvia").add<engine::UiText>();
    ads::creditReward(stray.add<FakeRewarded>(Network::Orvia, calls), Network::Orvia,
                      ads::RewardTicket::issue(), "User Rewarded");
    EXPECT_EQ(label("StatusOrvia"), "User Rewarded");
    EXPECT_EQ(store->getInt(kKey), 105);
}

// In one-button mode all networks share StatusRewardOneClick; otherwise each writes to its own
// label. The granted text depends on mode and network too: AppLovin in one-button mode says "User
// rewarded" with a small r.
TEST_F(RewardedTest, StatusGoesToTheLabelOfTheMode) {
    struct Case {
        bool oneButton;
        Network network;
        bool reward;       // the reward-granted text, else `text`
        const char* text;  // written for a non-reward event
        const char* label;
        const char* expected;
    };
    const Case cases[] = {
        {false, Network::AdMob, true, nullptr, "StatusAdmob", "User Rewarded"},
        {false, Network::AppLovin, true, nullptr, "StatusAppLovin", "User Rewarded"},
        {false, Network::Orvia, true, nullptr, "StatusOrvia", "User Rewarded"},
        {true, Network::AdMob, true, nullptr, "StatusRewardOneClick", "User Rewarded"},
        {true, Network::AppLovin, true, nullptr, "StatusRewardOneClick", "User rewarded"},
        {true, Network::Orvia, true, nullptr, "StatusRewardOneClick", "User Rewarded"},
        {false, Network::Orvia, false, ads::reward_status::kSkipped, "StatusOrvia", "User Skip"},
        {false, Network::AdMob, false, ads::reward_status::kFailedToShow, "StatusAdmob",
         "User Failed"},
        {true, Network::AppLovin, false, ads::reward_status::kFailedToLoad, "StatusRewardOneClick",
         "User Fail"},
    };
    for (const Case& c : cases) {
        openHost([&](RewardedAddsSettings& s) { s.isRewardedAdsOneButtonClick = c.oneButton; });
        FakeRewarded& adapter = addAdapter(c.network);
        // The store outlives the scene that each row reopens, so the balance is compared with its
        // value just before the event.
        const long before = store->getInt(kKey);
        if (c.reward)
            ads::creditReward(adapter, c.network, ads::RewardTicket::issue(),
                              ads::rewardGrantedText(e, c.network));
        else
            ads::writeRewardStatus(e, c.network, c.text);
        // All four status labels are checked, so a text that also landed on a second label would
        // fail the row.
        for (const char* name : kLabels) {
            // This one holds the balance and is never blank here.
            if (std::string(name) == "CoinsText") continue;
            EXPECT_EQ(label(name), name == std::string(c.label) ? c.expected : "")
                << name << " one-button " << c.oneButton << " " << nameOf(c.network);
        }
        EXPECT_EQ(store->getInt(kKey), before);  // RewardedValueInt is 0 here
    }
}

// Two hosts in one scene ask for opposite modes and the one created last wins. Both orders are
// tried, so neither a fixed default nor the first host's choice could pass.
TEST_F(RewardedTest, LastFirstFrameHookSetsTheModeForAll) {
    for (bool lastOneButton : {false, true}) {
        open(1, [&](engine::Engine& en) {
            for (bool oneButton : {!lastOneButton, lastOneButton})
                en.createObject("RewardedHost")
                    .add<RewardedAddsSettings>()
                    .isRewardedAdsOneButtonClick = oneButton;
        });
        EXPECT_EQ(e.runState<ads::RewardedRun>().isRewardedAdsOneButtonClickStatic, lastOneButton);
    }
}

// A "Watch" button shows "Getting your ad..." until an ad is ready; a press before then shows
// nothing and, where the placement asks, says why on the status label.
TEST_F(RewardedTest, AWatchButtonWaitsForItsAdAndAnUnreadyPressSaysWhyWhereAsked) {
    for (const bool explain : {false, true}) {
        SCOPED_TRACE(explain ? "explained" : "silent");
        FakeRewarded* orvia = nullptr;
        ads::RewardedAdCallScriptAll* buttons = nullptr;
        // The adapter is made unready while the scene is being built, so the button's first text
        // is already the waiting one and "Watch an ad" is gone by the first check.
        open(1, [&](engine::Engine& en) {
            for (const char* name : kLabels) en.createObject(name).add<engine::UiText>();
            en.createObject("Watch").add<engine::UiButton>().label = "Watch an ad";
            engine::Object& o = en.createObject("RewardedHost");
            buttons = &o.add<ads::RewardedAdCallScriptAll>();
            buttons->readyLabel = "Watch";
            buttons->explainUnready = explain;
            orvia = &o.add<FakeRewarded>(Network::Orvia, calls);
            orvia->ready = false;
        });
        auto button = [&] { return e.findAny("Watch")->get<engine::UiButton>()->label; };
        EXPECT_EQ(button(), "Getting your ad\u2026");
        EXPECT_FALSE(buttons->isRewardedAdReady);
        // Both ways of asking are pressed, the general one and Orvia's own; neither may reach the
        // unready adapter.
        buttons->ShowAllRewardedAdsRespectively();
        buttons->OrviaRewardedAddShow();
        EXPECT_TRUE(takeCalls().empty());
        EXPECT_EQ(label("StatusOrvia"), explain ? buttons->unreadyText : "");
        // Readiness is picked up on a frame, so the button's text and the flag are read only after
        // a step.
        orvia->ready = true;
        e.step(kStep);
        EXPECT_EQ(button(), "Watch");
        EXPECT_TRUE(buttons->isRewardedAdReady);
        // The explanation from the earlier press is wiped first, so a blank label afterwards shows
        // that the successful press wrote nothing.
        e.findAny("StatusOrvia")->get<engine::UiText>()->text.clear();
        buttons->ShowAllRewardedAdsRespectively();
        EXPECT_EQ(takeCalls(), Calls{"show Orvia"});
        EXPECT_EQ(label("StatusOrvia"), "");  // a press that shows says nothing of readiness
    }
}

TEST_F(RewardedTest, OpenMenuSceneLoadsTheGivenIndex) {
    openHost();
    auto none = [](engine::Engine&) { return std::optional<std::string>(); };
    // The build list is replaced once the host is open, so that index 3 exists for the menu call
    // to load. The test also holds kRewardsScene to that same index.
    e.scenes().setBuildList({{1, "Test", none}, {3, "Three", none}});
    settings->OpenMenuScene(3);
    e.step(kStep);
    EXPECT_EQ(e.scenes().activeBuildIndex(), scenes::kRewardsScene);
}

}  // namespace
