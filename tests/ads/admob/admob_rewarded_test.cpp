/*
 * Drives the AdMob rewarded script against the simulated SDK: a press asks for an ad, simulated
 * seconds let it play out, and the outcome is read from three places. The engine log holds the
 * lines the script writes, the simulator's journal holds the requests that reached the SDK, and
 * the stored balance and status texts hold what the player gets. The start() helper also runs the
 * first frames, so the first load has gone out before a test presses.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/admob/AdmobRewardedAdScript.h"
#include "tests/ads/admob/AdmobScene.h"

using namespace admob_test;
using ads::AdmobRewardedAdScript;
using sdk::sim::Format;
using sdk::sim::Network;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Stands in for the AppLovin rewarded adapter: notes each show request in the log.
class FakeAppLovinRewarded : public engine::Component, public ads::RewardedAdapter {
  public:
    ads::Network network() const override { return ads::Network::AppLovin; }
    bool rewardedReady() const override { return true; }
    void showRewarded() override { engine().log().line("applovin rewarded show"); }
};

// Journal line of one load. Nothing follows "keywords=", so an exact match also shows that the
// request names none.
const std::string kLoad = "admob rewarded load " + kTestRewarded + " keywords=";

class AdmobRewarded : public AdmobScene {
  protected:
    AdmobRewardedAdScript& start(bool oneButton = false, bool withAppLovin = false) {
        makeHost();
        engine::Object& o = makeRewardedHost(oneButton);
        auto& ads = o.add<AdmobRewardedAdScript>();
        // Sits on the same object as the AdMob script, where one-button mode reaches it as the
        // fallback.
        if (withAppLovin) o.add<FakeAppLovinRewarded>();
        run(0.1);
        return ads;
    }
};

}  // namespace

TEST_F(AdmobRewarded, AWatchedAdCreditsOnceWritesTheStatusOfTheModeAndTheCloseLoadsTheNext) {
    struct Case {
        bool oneButton;
        const char* label;
        const char* otherLabel;
    };
    for (const Case c : {Case{true, "StatusRewardOneClick", "StatusAdmob"},
                         Case{false, "StatusAdmob", "StatusRewardOneClick"}}) {
        SCOPED_TRACE(c.label);
        e.clear();
        e.store().setInt("Money", 100);
        start(c.oneButton);
        e.log().clear();
        // The journal still holds the first load and the lines of an earlier case, so the
        // comparison starts here.
        const std::size_t from = sim.journal().size();
        press();
        run(4);  // watched to the end, rewarded, closed
        EXPECT_THAT(e.log().lines(),
                    ElementsAre("HandleRewardedAdOpening event received",
                                "HandleRewardedAdRewarded event received for 10 coins",
                                "HandleRewardedAdClosed event received",
                                "HandleRewardedAdLoaded event received"));
        EXPECT_THAT(journalFrom(from), ElementsAre("admob rewarded show " + kTestRewarded, kLoad));
        // The credit is 25, not the 10 coins the event reports: 100 becomes 125, and the second
        // watched ad below makes it 150.
        EXPECT_EQ(money(), 125);
        EXPECT_EQ(text("Coins"), "125");
        EXPECT_EQ(text(c.label), "User Rewarded");
        EXPECT_EQ(text(c.otherLabel), "");
        // This press can pay out only because closing the first ad loaded another.
        press();
        run(4);
        EXPECT_EQ(money(), 150);
    }
}

TEST_F(AdmobRewarded, NotReadyItSaysSoAndOnlyOneButtonModeGoesOnToAppLovin) {
    for (const bool oneButton : {true, false}) {
        SCOPED_TRACE(oneButton);
        e.clear();
        e.log().clear();
        const std::size_t from = sim.journal().size();
        // Queued before start(), because the load it must fail goes out in the frames that start()
        // runs.
        queue(Network::AdMob, Format::Rewarded, "fail");
        start(oneButton, true);
        EXPECT_THAT(e.log().lines(), IsEmpty());  // a failed load logs nothing and reloads nothing
        e.log().clear();
        press();
        if (oneButton)
            EXPECT_THAT(e.log().lines(),
                        ElementsAre("Rewarded ad is not ready yet", "applovin rewarded show"));
        else
            EXPECT_THAT(e.log().lines(), ElementsAre("Rewarded ad is not ready yet"));
        // One load in all: neither the failure nor the press sent another. The fake AppLovin
        // adapter writes to the engine log, so it leaves nothing here.
        EXPECT_THAT(journalFrom(from), ElementsAre(kLoad));
    }
}

TEST_F(AdmobRewarded, AFailedShowWritesUserFailedAndNeitherCreditsNorReloads) {
    queue(Network::AdMob, Format::Rewarded, "ShowFailed");
    start();
    const std::size_t from = sim.journal().size();
    press();
    run(4);
    EXPECT_EQ(logCount("HandleRewardedAdFailedToShow event received with message: " +
                       sdk::admob::AdError::of(sdk::admob::ErrorCode::ShowFailed).message),
              1);
    EXPECT_EQ(text("StatusAdmob"), "User Failed");
    EXPECT_EQ(money(), 100);
    // Unlike a close, a failed show is not followed by a load.
    EXPECT_THAT(journalFrom(from), ElementsAre("admob rewarded show " + kTestRewarded));
}

TEST_F(AdmobRewarded, WithTheAdHostOffNoAdIsCreatedAndAShowDoesNothing) {
    engine::Object& host = makeHost();
    // Switched off before the rewarded object exists, so the script finds no host from its first
    // frame on.
    host.setSwitchedOn(false);
    engine::Object& o = makeRewardedHost(true);
    o.add<AdmobRewardedAdScript>();
    o.add<FakeAppLovinRewarded>();
    run(0.1);
    press();
    EXPECT_THAT(sim.journal(), IsEmpty());
    // One-button mode with AppLovin present would normally log the not-ready line and fall back;
    // without the host the press does neither.
    EXPECT_THAT(e.log().lines(), IsEmpty());
    // Once the host is back, a load made then finds it.
    host.setSwitchedOn(true);
    // No frame runs before the check, so the request has to go out within this call.
    o.get<AdmobRewardedAdScript>()->LoadRewardedAddAdmob();
    EXPECT_THAT(sim.journal(), ElementsAre(kLoad));
}
