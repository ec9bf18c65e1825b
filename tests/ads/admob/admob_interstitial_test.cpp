/*
 * Checks what the AdMob adapters ask of the simulated SDK at start-up, and how the interstitial's
 * loaded flag follows fills, failures and closes. The tests build their objects, step the engine
 * so that SDK events reach the adapters, then compare the simulator's journal and the engine's
 * log. The journal keeps the lines of earlier steps, so several tests note its size as `from` and
 * look only at what follows. A load's outcome arrives in a later frame, so a run must come between
 * a request and the check of its result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/admob/AdmobRewardedAdScript.h"
#include "ads/admob/AppOpenAddScript.h"
#include "tests/ads/admob/AdmobScene.h"

using namespace admob_test;
using sdk::sim::Format;
using sdk::sim::Network;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class AdmobStart : public AdmobScene {};

}  // namespace

TEST_F(AdmobStart, OnlineItInitialisesOnceThenRequestsBannerInterstitialAndAppOpenInThatOrder) {
    startOnline();
    EXPECT_EQ(logCount("Initialization complete."), 1);
    EXPECT_TRUE(interstitial().isAdmobInitialized);
    // ElementsAre matches the whole journal, so a second initialise, a repeated load or a change
    // of order fails here.
    EXPECT_THAT(journalFrom(0),
                ElementsAre("admob pause-app-on-background true", "admob initialize",
                            "admob banner create " + kTestBanner + " size=0 position=0",
                            "admob banner load " + kTestBanner + " keywords=game",
                            "admob interstitial load " + kTestInterstitial + " keywords=",
                            "admob appopen load " + kTestAppOpen + " orientation=1 keywords=",
                            "admob banner hide " + kTestBanner));
    EXPECT_TRUE(interstitial().isAdmobAddloaded);
    EXPECT_EQ(text("TextInternetDetail"), "");
}

TEST_F(AdmobStart, OfflineItWritesTheNoticeAndStartsNothingForTheRestOfTheRun) {
    e.app().setInternetReachable(false);
    makeAdmobHost();
    run(0.1);
    // The connection returns before the focus cycle, so the empty journal shows that neither of
    // them triggers a late start.
    e.app().setInternetReachable(true);
    leaveAndReturn();
    EXPECT_EQ(text("TextInternetDetail"), "No Internet Connection");
    EXPECT_THAT(sim.journal(), IsEmpty());
    EXPECT_THAT(e.log().lines(), IsEmpty());
    EXPECT_FALSE(interstitial().isAdmobInitialized);
}

TEST_F(AdmobStart, OfflineWithoutTheNoticeLabelItStillStartsNothing) {
    e.app().setInternetReachable(false);
    makeAdmobHost();
    // The label goes before the first frame runs, so the adapters already start without it.
    e.destroy(*e.findAny("TextInternetDetail"));
    run(0.1);
    EXPECT_THAT(sim.journal(), IsEmpty());
}

// Runs the same set-up once per switch position, with one request from each ad unit's owner, and
// expects exactly one line for each unit.
TEST_F(AdmobStart, TheTestSwitchChoosesEachUnitAtEachRequest) {
    struct Case {
        bool testAds;
        std::string banner, interstitial, appOpen, rewarded, standaloneAppOpen;
    };
    for (const Case& c :
         {Case{true, kTestBanner, kTestInterstitial, kTestAppOpen, kTestRewarded, kTestAppOpen},
          Case{false, "am-banner", "am-inter", "am-open", "am-reward", "unused"}}) {
        SCOPED_TRACE(c.testAds);
        e.clear();
        makeAdmobHost(c.testAds);
        engine::Object& rewards = makeRewardedHost(false);
        rewards.add<ads::AdmobRewardedAdScript>();
        engine::Object& standalone = e.createObject("Standalone");
        // The standalone object gets its own switch, set to the same value as the ad host's.
        standalone.add<ads::TestModesAllNetworks>().isTestAdds = c.testAds;
        auto& appOpen = standalone.add<ads::AppOpenAddScript>();
        // Clearing the engine leaves the simulator's journal alone, so without this mark the
        // second case would also see the first case's lines.
        const std::size_t from = sim.journal().size();
        run(0.1);
        appOpen.RequestAndLoadAppOpenAd();
        run(0.1);
        const auto lines = journalFrom(from);
        // With the switch on, both app-open requests use the same test unit; only orientation, 1
        // for the host's adapter and 0 for the standalone script, tells the two lines apart. The
        // lines are counted rather than matched in order, since start-up also writes others.
        for (const std::string& line :
             {"admob banner create " + c.banner + " size=0 position=0",
              "admob banner load " + c.banner + " keywords=game",
              "admob interstitial load " + c.interstitial + " keywords=",
              "admob appopen load " + c.appOpen + " orientation=1 keywords=",
              "admob rewarded load " + c.rewarded + " keywords=",
              "admob appopen load " + c.standaloneAppOpen + " orientation=0 keywords="})
            EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << line;
    }
}

TEST_F(AdmobStart, WithTheSwitchOffAndNoIdentifierHolderNoRequestIsMade) {
    engine::Object& host = e.createObject(ads::kAdHostName);
    host.add<ads::TestModesAllNetworks>().isTestAdds = false;
    engine::Object& adapters = e.createObject("AdMob", &host);
    adapters.add<ads::AdmobAddBannerCall>();
    adapters.add<ads::AdmobAddInstertialCall>();
    makeRewardedHost(false).add<ads::AdmobRewardedAdScript>();
    run(0.1);
    EXPECT_THAT(sim.journal(),
                ElementsAre("admob pause-app-on-background true", "admob initialize"));
    // The app-open path is reached and logs its intent, yet the journal above holds no load: the
    // log line alone doesn't mean that a request went out.
    EXPECT_EQ(logCount("Requesting App Open ad."), 1);
}

TEST_F(AdmobStart, WithoutTheBannerAdapterTheInterstitialAndAppOpenAreStillRequested) {
    engine::Object& host = makeHost();
    e.createObject("AdMob", &host).add<ads::AdmobAddInstertialCall>();
    run(0.1);
    // Skips the two start-up lines, pause-app-on-background and initialize, which come before the
    // requests.
    EXPECT_THAT(journalFrom(2),
                ElementsAre("admob interstitial load " + kTestInterstitial + " keywords=",
                            "admob appopen load " + kTestAppOpen + " orientation=1 keywords="));
}

namespace {

class AdmobInterstitial : public AdmobScene {};

}  // namespace

// A raised flag doesn't prove that an ad is ready: it stays up from the close until the
// replacement has loaded, and a show in that gap must reach no SDK call.
TEST_F(AdmobInterstitial, AfterACloseTheNextIsRequestedAtOnceWithTheFlagStillUp) {
    startOnline();
    ads::AdmobAddInstertialCall& ads = interstitial();
    const std::size_t from = sim.journal().size();
    ads.ShowInstersialAdmob();
    run(0.5);
    EXPECT_TRUE(shows(Format::Interstitial));
    EXPECT_EQ(logCount("HandleAdOpened event received"), 1);
    EXPECT_TRUE(ads.isAdmobAddloaded);
    // Frame by frame up to the frame whose drain handles the close.
    while (logCount("HandleAdClosed event received") == 0) e.step(adkit::kStep);
    EXPECT_TRUE(ads.isAdmobAddloaded);
    ads.ShowInstersialAdmob();  // the next one is still loading: nothing is shown
    // The order matters: the closed ad is destroyed before its replacement is requested. The
    // second show call has added no line.
    EXPECT_THAT(journalFrom(from),
                ElementsAre("admob interstitial show " + kTestInterstitial,
                            "admob interstitial destroy " + kTestInterstitial,
                            "admob interstitial load " + kTestInterstitial + " keywords="));
    // Gives the replacement time to load, after which the same show call does reach the SDK.
    run(0.1);
    EXPECT_EQ(logCount("HandleAdLoaded event received"),
              3);  // banner, first and second interstitial
    ads.ShowInstersialAdmob();
    EXPECT_EQ(journalFrom(from).back(), "admob interstitial show " + kTestInterstitial);
}

TEST_F(AdmobInterstitial, AFailedLoadLowersTheFlagQuietlyAndNothingRetries) {
    // Outcomes are used up in order: the start-up load takes "fail" and the explicit load further
    // down takes "fill". They must be queued before startOnline, which makes the first request.
    queue(Network::AdMob, Format::Interstitial, "fail");
    queue(Network::AdMob, Format::Interstitial, "fill");
    startOnline();
    ads::AdmobAddInstertialCall& ads = interstitial();
    EXPECT_FALSE(ads.isAdmobAddloaded);
    // A load that fills raises the flag; a later failure lowers it again.
    ads.LoadInstersialAdmob();
    run(0.1);
    EXPECT_TRUE(ads.isAdmobAddloaded);
    queue(Network::AdMob, Format::Interstitial, "fail");
    ads.LoadInstersialAdmob();
    // Taken after the load call, so that request's own line is left out and any line in the next
    // second would be a retry.
    const std::size_t from = sim.journal().size();
    run(1);
    EXPECT_FALSE(ads.isAdmobAddloaded);
    EXPECT_THAT(journalFrom(from), IsEmpty());
    EXPECT_EQ(logCount("HandleAdLoaded event received"), 2);  // the banner's and the one fill
    // An earlier load did fill, but once the later one has failed the flag is down and a show
    // sends nothing.
    ads.ShowInstersialAdmob();
    EXPECT_THAT(journalFrom(from), IsEmpty());
}

// Goes through the InterstitialAdapter base alone, so it covers the overrides the mediation relies
// on rather than the adapter's own methods. The overlay check confirms that the contract's show
// call puts a real interstitial on screen.
TEST_F(AdmobInterstitial, TheMediationSeesTheFlagAndShowsThroughTheContract) {
    startOnline();
    ads::InterstitialAdapter& adapter = interstitial();
    EXPECT_EQ(adapter.network(), ads::Network::AdMob);
    EXPECT_TRUE(adapter.interstitialLoaded());
    adapter.showInterstitial();
    run(0.5);
    EXPECT_TRUE(shows(Format::Interstitial));
}
