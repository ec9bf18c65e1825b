/*
 * Checks the AppLovin banner adapter on its own: the lines it logs for load, revenue, click and
 * failure, and how its loaded flag follows them. The fixture puts the adapter on a child of the ad
 * host and the banner mediation on the host itself, so tests reach the mediation through the
 * parent. Most outcomes come from the simulated SDK after some frames have run, while the
 * error-code test calls the failure handler directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/applovin/AppLovinAddBannerCall.h"
#include "ads/applovin/AppLovinAddInstertialCall.h"
#include "ads/mediation/AdCallScriptBannerAll.h"
#include "tests/ads/AdKitScene.h"

using ads::AppLovinAddBannerCall;
using sdk::applovin::BannerPosition;
using sdk::applovin::ErrorCode;
using sdk::applovin::ErrorInfo;
using sdk::sim::Format;
using sdk::sim::Network;
using ::testing::ElementsAre;

namespace {

class AppLovinBanner : public adkit::AdKitScene {
  protected:
    // The ad host with the banner mediation; the banner is created once the SDK is up.
    AppLovinAddBannerCall& start(BannerPosition position = BannerPosition::TopCenter) {
        engine::Object& host = makeHost();
        host.add<ads::AdCallScriptBannerAll>();
        engine::Object& o = e.createObject("AppLovin", &host);
        auto& banner = o.add<AppLovinAddBannerCall>();
        // Set before the first frame, because the position goes out with the create request:
        // BottomCenter appears in the journal as position=7.
        banner.ApplovinBannerPosition = position;
        // The interstitial adapter starts the SDK, and the banner waits for that, so it is needed
        // although no test here shows an interstitial.
        o.add<ads::AppLovinAddInstertialCall>();
        return banner;
    }
};

}  // namespace

// Created hidden, shown, hidden and shown again: the table in
// tests/ads/mediation/banner_adapter_test.cpp. AppLovin's own: its lines for load, revenue, click.
TEST_F(AppLovinBanner, ItsLoadRevenueAndClickAreLoggedAndAClickKeepsItLoaded) {
    AppLovinAddBannerCall& banner = start();
    run(0.1);
    EXPECT_EQ(logCount("Banner ad loaded"), 1);
    banner.object().parent()->get<ads::AdCallScriptBannerAll>()->ShowAllBannerAds();
    run(0.1);
    // Must hold before banners[0] is read below, hence ASSERT rather than EXPECT.
    ASSERT_EQ(sim.overlay().banners.size(), 1u);
    EXPECT_EQ(logCount("Banner ad revenue paid"), 1);

    // A tap on the banner is a click: a log line, nothing else.
    const sdk::sim::Rect r = sim.overlay().banners[0].rect;
    EXPECT_TRUE(sim.tap(r.x + r.w / 2, r.y + r.h / 2));
    run(0.1);
    EXPECT_EQ(logCount("Banner ad clicked"), 1);
    EXPECT_TRUE(banner.isBannerLoadedAppLovin);
}

TEST_F(AppLovinBanner, AFailedLoadLogsTheCodeNameClearsTheFlagAndIsNotRetried) {
    queue(Network::AppLovin, Format::Banner, "fail");
    AppLovinAddBannerCall& banner = start(BannerPosition::BottomCenter);
    run(1);
    EXPECT_EQ(logCount("Banner ad failed to load with error code: NoFill"), 1);
    EXPECT_FALSE(banner.isBannerLoadedAppLovin);
    // A single create line after a full second shows that the failure sent no second request.
    EXPECT_EQ(journalCount("applovin banner create al-banner position=7"), 1);
    // The mediation treats AppLovin as having no banner.
    banner.object().parent()->get<ads::AdCallScriptBannerAll>()->ShowAllBannerAds();
    EXPECT_EQ(journalCount("applovin banner show al-banner"), 0);
}

TEST_F(AppLovinBanner, TheFailureLineNamesListedCodesAndWritesOthersAsTheirNumber) {
    AppLovinAddBannerCall& banner = start();
    struct Case {
        ErrorCode code;
        const char* written;
    };
    // The last code is outside the names the adapter knows, so it must come out as plain "-42".
    for (const Case c : {Case{ErrorCode::NoNetwork, "NoNetwork"},
                         Case{ErrorCode::NetworkTimeout, "NetworkTimeout"},
                         Case{ErrorCode::DontKeepActivitiesEnabled, "DontKeepActivitiesEnabled"},
                         Case{static_cast<ErrorCode>(-42), "-42"}}) {
        // Raised before each call, so the check below proves that the handler itself lowers the
        // flag.
        banner.isBannerLoadedAppLovin = true;
        banner.OnBannerAdFailedEvent("al-banner", ErrorInfo::of(c.code));
        EXPECT_EQ(e.log().lines().back(),
                  std::string("Banner ad failed to load with error code: ") + c.written);
        EXPECT_FALSE(banner.isBannerLoadedAppLovin);
    }
}
