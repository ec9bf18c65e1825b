/*
 * Checks how the AppLovin interstitial adapter starts the SDK, loads, shows and recovers from
 * failures. Most tests queue outcomes in the simulator, run frames and compare the journal of SDK
 * requests, whose order matters as much as its content. The adapter also brings up the banner
 * adapter on its object, so the start-up tests cover both. Nothing happens until the first frame,
 * which is why settings, connectivity and queued failures are put in place before any frames run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/applovin/AppLovinAddBannerCall.h"
#include "ads/applovin/AppLovinAddInstertialCall.h"
#include "sdk/applovin/AppLovin.h"
#include "tests/ads/AdKitScene.h"

using ads::AppLovinAddBannerCall;
using ads::AppLovinAddInstertialCall;
using sdk::sim::Format;
using sdk::sim::Network;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// The AppLovin adapters on a child of the ad host.
class AppLovinInterstitial : public adkit::AdKitScene {
  protected:
    AppLovinAddInstertialCall& start(bool debugger = false) {
        engine::Object& host = makeHost();
        // The switch is read during start-up, so it is set while no frame has run yet.
        host.get<ads::TestModesAllNetworks>()->ApplovinMediationTest = debugger;
        engine::Object& o = e.createObject("AppLovin", &host);
        o.add<AppLovinAddBannerCall>();
        return o.add<AppLovinAddInstertialCall>();
    }
};

}  // namespace

TEST_F(AppLovinInterstitial,
       StartsTheSdkThenLoadsAndCreatesTheBannerWithTheDebuggerFirstWhenSwitchedOn) {
    for (bool debugger : {false, true}) {
        SCOPED_TRACE(debugger ? "debugger on" : "debugger off");
        e.clear();
        const std::size_t from = sim.journal().size();
        AppLovinAddInstertialCall& ads = start(debugger);
        run(0.1);
        // The order is part of the contract: the key before initialize, the debugger right after
        // it, and only then the interstitial load and the banner.
        std::vector<std::string> expected{"applovin set-sdk-key", "applovin initialize"};
        if (debugger) expected.push_back("applovin mediation-debugger");
        expected.push_back("applovin interstitial load al-inter");
        expected.push_back("applovin banner create al-banner position=1");
        EXPECT_THAT(journalFrom(from), ElementsAreArray(expected));
        EXPECT_TRUE(ads.isAppLovinAddloaded);
        EXPECT_TRUE(ads.object().get<AppLovinAddBannerCall>()->isBannerLoadedAppLovin);
    }
    EXPECT_EQ(sdk::applovin::sdkKey(e), "al-secret-key");
    // The key has to reach the SDK but stay out of the log. The journal entry compared above
    // likewise names the step without the value.
    for (const std::string& line : e.log().lines())
        EXPECT_EQ(line.find("al-secret-key"), std::string::npos);
}

TEST_F(AppLovinInterstitial, OfflineAtTheFirstFrameShowsTheNoticeAndStartsNothingForTheRun) {
    e.createObject("TextInternetDetail").add<engine::UiText>();
    // Connectivity is checked at the first frame, so it has to be off before run().
    e.app().setInternetReachable(false);
    AppLovinAddInstertialCall& ads = start();
    run(0.1);
    e.app().setInternetReachable(true);
    // The connection is back, yet a further second of frames starts nothing: the first frame's
    // answer stands.
    run(1);
    EXPECT_EQ(text("TextInternetDetail"), "No Internet Connection");
    EXPECT_THAT(sim.journal(), IsEmpty());
    EXPECT_FALSE(ads.isAppLovinAddloaded);
}

TEST_F(AppLovinInterstitial,
       FailedLoadsBackOffExponentiallyUpTo64SecondsAndASuccessResetsTheSequence) {
    // Loads 1 to 8 fail, the 9th fills; then one more failure, and its retry fills.
    queue(Network::AppLovin, Format::Interstitial, "fail", 8);
    // Quarter-second frames keep every due time exact: a failure is handled one frame after its
    // load went out, so each gap is the delay plus one frame.
    constexpr double kFrame = 0.25;
    AppLovinAddInstertialCall& ads = start();
    // The eight waits add up to 254 s and the eight extra frames to 2 s, so the ninth load goes
    // out about 256 s in, inside the 260 s window.
    std::vector<double> times = timesOf("applovin interstitial load al-inter", 260, kFrame);
    EXPECT_TRUE(ads.isAppLovinAddloaded);
    queue(Network::AppLovin, Format::Interstitial, "fail", 1);
    // Called directly, between the two timed windows, so this load is not in times; reloadAt holds
    // its moment instead.
    ads.LoadApLovinInterstitial();
    const double reloadAt = e.time().time();
    for (double t : timesOf("applovin interstitial load al-inter", 10, kFrame)) times.push_back(t);

    // Each wait is 2 to the power of the failure count, with the count capped at 6: the third
    // failure waits 8 s, the sixth and all later ones 64 s.
    const std::vector<double> delays{2, 4, 8, 16, 32, 64, 64, 64};
    // Nine loads from the first window plus one retry from the second make ten. Checked with
    // ASSERT because the loop indexes by it.
    ASSERT_EQ(times.size(), delays.size() + 2);
    for (std::size_t i = 0; i < delays.size(); ++i) {
        SCOPED_TRACE("failure " + std::to_string(i + 1));
        EXPECT_DOUBLE_EQ(times[i + 1] - times[i], delays[i] + kFrame);
    }
    // The wait is back to 2 s because the ninth load filled. With the count kept, it would be 64 s
    // and the retry would miss the 10 s window.
    EXPECT_DOUBLE_EQ(times.back() - reloadAt, 2 + kFrame);
    EXPECT_TRUE(ads.isAppLovinAddloaded);
}

TEST_F(AppLovinInterstitial, AShowWithNothingReadyShowsNothingAndSendsExactlyOneLoad) {
    queue(Network::AppLovin, Format::Interstitial, "fail", sdk::sim::Simulator::kAlways);
    AppLovinAddInstertialCall& ads = start();
    // Far shorter than the first 2 s wait, so no timed retry can mix with the load that the show
    // sends.
    run(0.1);
    const std::size_t from = sim.journal().size();
    ads.ShowApLovinInterstitial();
    EXPECT_THAT(journalFrom(from), ElementsAre("applovin interstitial load al-inter"));
}

TEST_F(AppLovinInterstitial, AClosedInterstitialLeavesTwoLoadsBehindAndTheFlagUp) {
    AppLovinAddInstertialCall& ads = start();
    run(0.1);
    const std::size_t from = sim.journal().size();
    ads.ShowApLovinInterstitial();
    run(0.1);
    EXPECT_TRUE(sim.overlay().shows(Network::AppLovin, Format::Interstitial));
    run(4);  // played to the end and closed
    EXPECT_FALSE(sim.overlay().shows(Network::AppLovin, Format::Interstitial));
    // An exact list, so a change that drops or adds a load shows up here, as does one that moves a
    // load ahead of the show.
    EXPECT_THAT(journalFrom(from), ElementsAre("applovin interstitial show al-inter",
                                               "applovin interstitial load al-inter",
                                               "applovin interstitial load al-inter"));
    EXPECT_TRUE(ads.isAppLovinAddloaded);
}

TEST_F(AppLovinInterstitial, ADisplayFailureLoadsAgainAtOnceWithoutBackOff) {
    AppLovinAddInstertialCall& ads = start();
    run(0.1);
    queue(Network::AppLovin, Format::Interstitial, "AdDisplayFailed");
    ads.ShowApLovinInterstitial();
    // Taken after the show call, so the journal slice starts with the reaction to the failure.
    const std::size_t from = sim.journal().size();
    // One frame is too short for even the first 2 s wait, so a load seen here cannot come from the
    // back-off.
    run(adkit::kStep);  // the display failure is handled in this frame
    EXPECT_THAT(journalFrom(from), ElementsAre("applovin interstitial load al-inter"));
}

TEST_F(AppLovinInterstitial, WithoutABannerAdapterTheInterstitialSideStillWorks) {
    engine::Object& host = makeHost();
    // No banner adapter on this object: start-up must cope with finding none and still load the
    // interstitial.
    auto& ads = host.add<AppLovinAddInstertialCall>();
    run(0.1);
    EXPECT_TRUE(ads.isAppLovinAddloaded);
    EXPECT_EQ(journalCount("applovin banner create al-banner position=1"), 0);
}

TEST_F(AppLovinInterstitial, WithoutAnIdentifierHolderNothingStartsAndNoRequestGoesOut) {
    // No makeHost() here, so there is no object holding the ad identifiers.
    engine::Object& o = e.createObject("AppLovin");
    auto& banner = o.add<AppLovinAddBannerCall>();
    auto& ads = o.add<AppLovinAddInstertialCall>();
    run(0.1);
    // Each public request is tried as well as start-up, since every one of them has to stop by
    // itself when the identifiers are missing.
    ads.ShowApLovinInterstitial();
    banner.LoadAppLovinBanner();
    banner.ShowAppLovinBanner();
    banner.HideAppLovinBanner();
    run(0.1);
    EXPECT_THAT(sim.journal(), IsEmpty());
    EXPECT_FALSE(ads.isAppLovinAddloaded);
}
