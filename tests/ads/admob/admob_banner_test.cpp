/*
 * Follows the AdMob banner adapter from request to destruction, reading the SDK calls from the
 * simulator's journal and visibility from its overlay. A request replaces the current banner, a
 * successful load raises the flag and hides the banner, and showing waits for an explicit call.
 * The flag reports the last load result, not whether a banner exists.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/ads/admob/AdmobScene.h"

using namespace admob_test;
using sdk::sim::Format;
using sdk::sim::Network;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class AdmobBanner : public AdmobScene {};

}  // namespace

TEST_F(AdmobBanner, ALoadedBannerIsHiddenAtOnceUntilTheMediationShowsIt) {
    startOnline();
    ads::BannerAdapter& adapter = banner();
    EXPECT_EQ(adapter.network(), ads::Network::AdMob);
    EXPECT_TRUE(adapter.bannerLoaded());
    EXPECT_EQ(logCount("HandleAdLoaded event received"), 2);  // the banner's and the interstitial's
    EXPECT_FALSE(shows(Format::Banner));
    adapter.showBanner();
    EXPECT_TRUE(shows(Format::Banner));
    adapter.hideBanner();
    EXPECT_FALSE(shows(Format::Banner));
}

TEST_F(AdmobBanner, EachRequestDestroysTheCurrentBannerBeforeCreatingTheNextWithTheOneKeyword) {
    startOnline(false);
    ads::AdmobAddBannerCall& ads = banner();
    // Position and size take effect at the next request: Bottom appears in the journal as
    // position=1 and Large as size=2.
    ads.AdmobBannerPosition = sdk::admob::BannerPosition::Bottom;
    ads.BannerAdSize = sdk::admob::BannerSize::Large;
    ads.ShowBannerAdmob();
    const std::size_t from = sim.journal().size();
    ads.LoadBannerAdmob();
    // Checked before a frame runs, so the old banner is gone immediately, while the new one is
    // still loading.
    EXPECT_FALSE(shows(Format::Banner));   // the old one went with its destruction
    EXPECT_TRUE(ads.isBannerLoadedAdmob);  // a new request leaves the flag alone
    run(0.1);
    EXPECT_THAT(journalFrom(from), ElementsAre("admob banner destroy am-banner",
                                               "admob banner create am-banner size=2 position=1",
                                               "admob banner load am-banner keywords=game",
                                               "admob banner hide am-banner"));
}

TEST_F(AdmobBanner, AFailedLoadLowersTheFlagWithTheSdkTextAndNothingRetries) {
    queue(Network::AdMob, Format::Banner, "fail");
    startOnline();
    ads::AdmobAddBannerCall& ads = banner();
    EXPECT_FALSE(ads.isBannerLoadedAdmob);
    EXPECT_EQ(logCount("HandleFailedToReceiveAd event received with message: " +
                       sdk::admob::AdError::of(sdk::admob::ErrorCode::NoFill).message),
              1);
    const std::size_t from = sim.journal().size();
    ads.HideBannerAdmob();  // the flag is down: nothing to hide
    // If the failed load led to another attempt within these two seconds, its load line would show
    // up in the journal.
    run(2);
    EXPECT_THAT(journalFrom(from), IsEmpty());
    // A later failure lowers a raised flag again.
    ads.LoadBannerAdmob();
    run(0.1);
    EXPECT_TRUE(ads.isBannerLoadedAdmob);
    queue(Network::AdMob, Format::Banner, "fail");
    ads.LoadBannerAdmob();
    run(0.1);
    EXPECT_FALSE(ads.isBannerLoadedAdmob);
}

TEST_F(AdmobBanner, BeforeAnyRequestShowHideAndDestroyDoNothing) {
    e.app().setInternetReachable(false);  // the SDK never starts, so nothing requests a banner
    makeAdmobHost();
    run(0.1);
    ads::AdmobAddBannerCall& ads = banner();
    ads.ShowBannerAdmob();
    ads.HideBannerAdmob();
    ads.DestroyBannerAdmob();
    EXPECT_THAT(sim.journal(), IsEmpty());
}

TEST_F(AdmobBanner, DestroyLeavesTheFlagAndTheNextRequestMakesANewBanner) {
    startOnline();
    ads::AdmobAddBannerCall& ads = banner();
    ads.ShowBannerAdmob();
    ads.DestroyBannerAdmob();
    EXPECT_FALSE(shows(Format::Banner));
    // The flag is still up with no banner behind it, so a raised flag alone does not mean there is
    // something to show.
    EXPECT_TRUE(ads.isBannerLoadedAdmob);
    ads.LoadBannerAdmob();
    run(0.1);
    ads.ShowBannerAdmob();
    EXPECT_TRUE(shows(Format::Banner));
}

TEST_F(AdmobBanner, OpeningAndClosingTheAdAreLogged) {
    startOnline();
    banner().ShowBannerAdmob();
    // The overlay is read after the show, so that entry 0 is the visible banner, and the tap lands
    // in the middle of it.
    const sdk::sim::Rect r = sim.overlay().banners.at(0).rect;
    ASSERT_TRUE(sim.tap(r.x + r.w / 2, r.y + r.h / 2));
    run(0.1);
    // The interstitial adapter logs the same two texts, but no interstitial is shown here, so the
    // counts are the banner's alone.
    EXPECT_EQ(logCount("HandleAdOpened event received"), 1);
    EXPECT_EQ(logCount("HandleAdClosed event received"), 1);
}
