/*
 * Checks how the Orvia interstitial adapter initializes the SDK, loads, shows and recovers. Once
 * initialization succeeds it loads its own ad and has the banner adapter on the same object load
 * too; a failed load is sent again, while a failed show is only logged. Tests take the journal's
 * size first and compare just the entries after it, since time has to be stepped before an answer
 * reaches the flag or the log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/orvia/OrviaAddBannerCall.h"
#include "ads/orvia/OrviaAddInstertialCall.h"
#include "tests/ads/AdKitScene.h"

using ads::OrviaAddBannerCall;
using ads::OrviaAddInstertialCall;
using sdk::sim::Format;
using sdk::sim::Network;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The Orvia adapters on a child of the ad host.
class OrviaInterstitial : public adkit::AdKitScene {
  protected:
    // The switch is set before the adapter is created, because the test mode is passed to the SDK
    // once, when it is initialized in the first frames.
    OrviaAddInstertialCall& start(bool testAds = true, bool withBanner = true) {
        engine::Object& host = makeHost();
        host.get<ads::TestModesAllNetworks>()->isTestAdds = testAds;
        engine::Object& o = e.createObject("Orvia", &host);
        if (withBanner) o.add<OrviaAddBannerCall>();
        return o.add<OrviaAddInstertialCall>();
    }
};

}  // namespace

TEST_F(OrviaInterstitial, StartsWithTheGameIdAndTestModeThenLoadsTheInterstitialAndTheBanner) {
    for (bool testAds : {true, false}) {
        SCOPED_TRACE(testAds ? "test ads" : "live ads");
        e.clear();
        e.log().clear();
        // Clearing the engine and its log leaves the simulator's journal as it was, so the second
        // pass has to skip the entries of the first.
        const std::size_t from = sim.journal().size();
        OrviaAddInstertialCall& ads = start(testAds);
        run(0.1);
        EXPECT_THAT(journalFrom(from),
                    ElementsAre(std::string("orvia initialize orvia-game test=") +
                                    (testAds ? "true" : "false"),
                                "orvia load orvia-inter", "orvia banner position=1",
                                "orvia banner load orvia-banner"));
        EXPECT_THAT(e.log().lines(), ElementsAre("Orvia Ads initialization complete.",
                                                 "OrviaAddLoadedTrue", "Banner loaded"));
        EXPECT_TRUE(ads.isOrviaAddloaded);
    }
}

TEST_F(OrviaInterstitial, AFailedStartLogsTheErrorAndStaysIdle) {
    makeHost().get<ads::AddsIdsAll>()->OrviaGameID = "";
    engine::Object& o = e.createObject("Orvia", e.find(ads::kAdHostName));
    o.add<OrviaAddBannerCall>();
    auto& ads = o.add<OrviaAddInstertialCall>();
    run(0.1);
    EXPECT_THAT(
        e.log().lines(),
        ElementsAre(
            "Orvia Ads Initialization Failed: INVALID_ARGUMENT - the game identifier is empty"));
    // Loading waits for a successful initialization, so neither the interstitial nor the banner
    // sends anything here.
    EXPECT_THAT(sim.journal(), ElementsAre("orvia initialize  test=true"));
    EXPECT_FALSE(ads.isOrviaAddloaded);
}

TEST_F(OrviaInterstitial, OfflineAtTheFirstFrameShowsTheNoticeAndNeverStarts) {
    e.createObject("TextInternetDetail").add<engine::UiText>();
    // Reachability has to be off before the first frame, when the adapter looks at it. Going
    // online afterwards does not start the SDK, even after another second.
    e.app().setInternetReachable(false);
    start();
    run(0.1);
    e.app().setInternetReachable(true);
    run(1);
    EXPECT_EQ(text("TextInternetDetail"), "No Internet Connection");
    EXPECT_THAT(sim.journal(), IsEmpty());
}

TEST_F(OrviaInterstitial, AFailedLoadLogsItsLineClearsTheFlagAndLoadsAgainAtOnce) {
    OrviaAddInstertialCall& ads = start(true, false);
    run(0.1);
    ASSERT_TRUE(ads.isOrviaAddloaded);
    queue(Network::Orvia, Format::Interstitial, "fail");
    ads.LoadOrviaInstersialAd();
    // The mark is taken after the explicit load, so the single entry found later is the retry sent
    // from the failure callback.
    const std::size_t from = sim.journal().size();
    e.step(adkit::kStep);  // the failure arrives
    EXPECT_EQ(e.log().lines().back(),
              "Error loading Ad Unit: orvia-inter - NO_FILL - no ad to show");
    EXPECT_FALSE(ads.isOrviaAddloaded);
    EXPECT_THAT(journalFrom(from), ElementsAre("orvia load orvia-inter"));
    // Only one failure was queued, so the retry fills and this step brings its answer.
    e.step(adkit::kStep);
    EXPECT_TRUE(ads.isOrviaAddloaded);
}

TEST_F(OrviaInterstitial, AShowSendsAShowAndALoadAndAShowFailureOnlyLogs) {
    OrviaAddInstertialCall& ads = start(true, false);
    run(0.1);
    std::size_t from = sim.journal().size();
    ads.ShowInstersialOrviaAd();
    // The next load goes out in the same call as the show, without waiting for the ad to close.
    EXPECT_THAT(journalFrom(from), ElementsAre("orvia show orvia-inter", "orvia load orvia-inter"));
    run(4);
    EXPECT_TRUE(ads.isOrviaAddloaded);

    // The show takes this queued outcome and the load sent with it fills, so the flag is true
    // again although the show failed.
    queue(Network::Orvia, Format::Interstitial, "NOT_READY");
    from = sim.journal().size();
    ads.ShowInstersialOrviaAd();
    run(0.1);
    EXPECT_EQ(logCount("Error showing Ad Unit orvia-inter: NOT_READY - the placement is not ready"),
              1);
    EXPECT_THAT(journalFrom(from), ElementsAre("orvia show orvia-inter", "orvia load orvia-inter"));
    EXPECT_TRUE(ads.isOrviaAddloaded);
}

TEST_F(OrviaInterstitial, WithoutIdentifierHolderOrSwitchesTheSdkStaysOffOrStartsInTestMode) {
    engine::Object& o = e.createObject("Orvia");
    auto& banner = o.add<OrviaAddBannerCall>();
    auto& ads = o.add<OrviaAddInstertialCall>();
    run(0.1);
    // Called directly with no ad host in the engine, these three send nothing to the SDK.
    ads.ShowInstersialOrviaAd();
    banner.LoadOrviaBanner();
    banner.ShowOrviaBanner();
    EXPECT_THAT(sim.journal(), IsEmpty());

    e.clear();
    engine::Object& idsOnly = e.createObject(ads::kAdHostName);
    idsOnly.add<ads::AddsIdsAll>().OrviaGameID = "orvia-game";
    // This host has identifiers but no TestModesAllNetworks component, and the adapter then falls
    // back to test mode.
    idsOnly.add<OrviaAddInstertialCall>();
    run(0.1);
    EXPECT_EQ(sim.journal().front(), "orvia initialize orvia-game test=true");
}
