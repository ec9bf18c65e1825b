// What every network's banner adapter does alike, a row per network: it loads hidden, the
// mediation shows it at its default place (the top), and it hides and shows again the same
// banner, with no new load, staying loaded. Each network's own behaviour is tested in its folder.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ads/admob/AdmobAddBannerCall.h"
#include "ads/admob/AdmobAddInstertialCall.h"
#include "ads/applovin/AppLovinAddBannerCall.h"
#include "ads/applovin/AppLovinAddInstertialCall.h"
#include "ads/mediation/AdCallScriptBannerAll.h"
#include "ads/mediation/AddsIdsAll.h"
#include "ads/mediation/TestModesAllNetworks.h"
#include "ads/orvia/OrviaAddBannerCall.h"
#include "ads/orvia/OrviaAddInstertialCall.h"
#include "tests/ads/AdKitScene.h"
#include "tests/support/CaseName.h"

namespace {

struct BannerCase {
    const char* network;
    // Puts the network's adapters on the object "Adapters" under the host.
    ads::BannerAdapter& (*add)(engine::Object& adapters);
    std::vector<std::string> showHideShow;  // the journal of show, hide, show
};
void PrintTo(const BannerCase& c, std::ostream* out) {
    *out << c.network;
}

template <class Banner, class Interstitial>
ads::BannerAdapter& adapters(engine::Object& o) {
    auto& banner = o.add<Banner>();
    o.add<Interstitial>();
    return banner;
}

const BannerCase kBanners[] = {
    {"AdMob",
     adapters<ads::AdmobAddBannerCall, ads::AdmobAddInstertialCall>,
     {"admob banner show am-banner", "admob banner hide am-banner", "admob banner show am-banner"}},
    {"AppLovin",
     adapters<ads::AppLovinAddBannerCall, ads::AppLovinAddInstertialCall>,
     {"applovin banner show al-banner", "applovin banner hide al-banner",
      "applovin banner show al-banner"}},
    {"Orvia",
     adapters<ads::OrviaAddBannerCall, ads::OrviaAddInstertialCall>,
     {"orvia banner show orvia-banner", "orvia banner hide destroy=false",
      "orvia banner show orvia-banner"}},
};

class BannerAdapters : public adkit::AdKitScene, public testing::WithParamInterface<BannerCase> {};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Networks, BannerAdapters, testing::ValuesIn(kBanners), CaseName());

TEST_P(BannerAdapters, LoadHiddenShowAtTheTopAndHideAndShowAgainWithoutANewLoad) {
    engine::Object& host = makeHost();
    host.get<ads::AddsIdsAll>()->AdmobBannerID = "am-banner";
    host.get<ads::TestModesAllNetworks>()->isTestAdds = false;  // AdMob's own identifiers
    host.add<ads::AdCallScriptBannerAll>();
    ads::BannerAdapter& banner = GetParam().add(e.createObject("Adapters", &host));
    run(0.1);
    EXPECT_TRUE(banner.bannerLoaded());
    EXPECT_TRUE(sim.overlay().banners.empty());

    const std::size_t from = sim.journal().size();
    host.get<ads::AdCallScriptBannerAll>()->ShowAllBannerAds();
    run(0.1);
    ASSERT_EQ(sim.overlay().banners.size(), 1u);
    EXPECT_EQ(sim.overlay().banners[0].anchor, sdk::sim::Anchor::Top);
    banner.hideBanner();
    EXPECT_TRUE(sim.overlay().banners.empty());
    banner.showBanner();
    EXPECT_EQ(sim.overlay().banners.size(), 1u);
    EXPECT_EQ(journalFrom(from), GetParam().showHideShow);
    EXPECT_TRUE(banner.bannerLoaded());
}
