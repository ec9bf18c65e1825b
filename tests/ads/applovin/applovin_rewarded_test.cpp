/*
 * Checks the AppLovin rewarded adapter from button press to stored reward, including failed loads
 * and missing pieces of the scene. The adapter lives on its own rewarded object and finds the
 * identifiers on the separate ad host. A press shows the ad, later frames deliver the reward and
 * the close, and the result is read from the store, the status labels and the journal.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/applovin/AppLovinRewardedAdScript.h"
#include "tests/ads/AdKitScene.h"

using ads::AppLovinRewardedAdScript;
using sdk::sim::Format;
using sdk::sim::Network;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class AppLovinRewarded : public adkit::AdKitScene {
  protected:
    AppLovinRewardedAdScript& start(bool oneButton = false) {
        // Created first but not linked to the rewarded object; leaving it out is the case tested
        // by WithoutTheAdHostNothingIsLoadedOrShown.
        makeHost();
        engine::Object& o = makeRewardedHost(oneButton);
        return o.add<AppLovinRewardedAdScript>();
    }
};

}  // namespace

// The two modes write to different labels, and their texts differ in the capital R, so both the
// label and the exact spelling are checked.
TEST_F(AppLovinRewarded, EachRewardCreditsOnceAndWritesTheStatusOfTheMode) {
    struct Case {
        bool oneButton;
        const char* label;
        const char* otherLabel;
        const char* status;
    };
    for (const Case c : {Case{true, "StatusRewardOneClick", "StatusAppLovin", "User rewarded"},
                         Case{false, "StatusAppLovin", "StatusRewardOneClick", "User Rewarded"}}) {
        SCOPED_TRACE(c.label);
        e.clear();
        // Gives both rounds the same starting balance, so three rewards lead to 125, 150 and 175.
        e.store().setInt("Money", 100);
        start(c.oneButton);
        run(0.1);
        // Repeated shows would reveal a reward credited more than once, as the balance would then
        // rise by more than 25 per press.
        for (int shown = 1; shown <= 3; ++shown) {
            press();
            run(4);  // watched to the end, rewarded, closed; the next ad is ready
            EXPECT_EQ(money(), 100 + 25 * shown);
        }
        EXPECT_EQ(text(c.label), c.status);
        EXPECT_EQ(text(c.otherLabel), "");
        EXPECT_EQ(text("Coins"), "175");
    }
}

// The first load comes from the show and the second from the close, so four seconds of play leave
// two requests behind.
TEST_F(AppLovinRewarded, AShowAsksForTheNextAdAtOnceAndTheCloseForOneMore) {
    start();
    run(0.1);
    const std::size_t from = sim.journal().size();
    press();
    run(4);
    EXPECT_THAT(journalFrom(from),
                ElementsAre("applovin rewarded show al-reward", "applovin rewarded load al-reward",
                            "applovin rewarded load al-reward"));
}

TEST_F(AppLovinRewarded, EveryFailedLoadWritesUserFailAndRetriesAfterTheBackOff) {
    queue(Network::AppLovin, Format::Rewarded, "fail", 2);
    start();
    std::vector<double> times;
    // A window of a single frame, which catches the start-up load before its failure has been
    // handled.
    for (double t : timesOf("applovin rewarded load al-reward", 0.25, 0.25)) times.push_back(t);
    e.step(0.25);  // the first failure, from the start-up load nobody asked for
    EXPECT_EQ(text("StatusAppLovin"), "User Fail");
    // Emptied so that the same text can only reappear if the second failure writes it again.
    e.findAny("StatusAppLovin")->get<engine::UiText>()->text = "";
    // The retries go out 2.25 s and then 4.25 s apart, 6.5 s after the first load, and the third
    // one fills because only two failures were queued.
    for (double t : timesOf("applovin rewarded load al-reward", 10, 0.25)) times.push_back(t);
    EXPECT_EQ(text("StatusAppLovin"), "User Fail");
    ASSERT_EQ(times.size(), 3u);
    EXPECT_DOUBLE_EQ(times[1] - times[0], 2 + 0.25);
    EXPECT_DOUBLE_EQ(times[2] - times[1], 4 + 0.25);
    EXPECT_EQ(money(), 100);  // failures never touch the reward key
}

// Unlike the interstitial, a press without a ready ad does not even send a load. The label is
// cleared first because the start-up failure has already written to it.
TEST_F(AppLovinRewarded, AShowWithNothingReadyDoesNothingAtAll) {
    queue(Network::AppLovin, Format::Rewarded, "fail", sdk::sim::Simulator::kAlways);
    start();
    run(0.1);
    e.findAny("StatusAppLovin")->get<engine::UiText>()->text = "";
    const std::size_t from = sim.journal().size();
    press();
    EXPECT_THAT(journalFrom(from), IsEmpty());
    EXPECT_EQ(text("StatusAppLovin"), "");
}

TEST_F(AppLovinRewarded, WithoutTheAdHostNothingIsLoadedOrShown) {
    engine::Object& o = makeRewardedHost(false);
    o.add<AppLovinRewardedAdScript>();
    run(0.1);
    press();
    run(0.1);
    EXPECT_THAT(sim.journal(), IsEmpty());
}

TEST_F(AppLovinRewarded, ARewardWithoutTheRewardKeyWritesTheStatusAndCreditsNothing) {
    AppLovinRewardedAdScript& ads = start();
    run(0.1);
    // Points the settings at a key the store lacks. The reward must not create it, while the
    // status is still written.
    e.find("Rewards")->get<ads::RewardedAddsSettings>()->DB_Key = "Absent";
    ads.OnRewardedAdReceivedRewardEvent("al-reward", {"coins", 10}, {"al-reward"});
    EXPECT_EQ(text("StatusAppLovin"), "User Rewarded");
    EXPECT_FALSE(e.store().hasKey("Absent"));
}
