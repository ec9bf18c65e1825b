#include <gtest/gtest.h>

#include "MediationFixture.h"
#include "ads/mediation/AdCallScriptBannerAll.h"
#include "ads/mediation/GuardedAdCall.h"
#include "ads/mediation/TestModesAllNetworks.h"
#include "scenes/SceneIndex.h"
#include "tests/ads/RegisteredNames.h"

using namespace mediation_test;

namespace {

// Scene files and buttons reach the components by these names only.
TEST(MediationRegistry, ComponentsFieldsAndOperationsAreRegisteredByName) {
    struct Expected {
        const char* type;
        std::vector<std::string> fields, operations;
    };
    const Expected all[] = {
        {"AddsIdsAll",
         {"isAmazon", "AdmobInterstitialID", "AdmobBannerID", "AdmobRewardedAdID", "AdmobAdOpen",
          "OrviaGameID", "OrviaInstertialPlacementID", "OrviaBannerPlacementID",
          "OrviaRewardedPlacementID", "AppLovinSDKKey", "AppLovinInstertialID", "AppLovinBannerID",
          "AppLovinRewardedID"},
         {}},
        {"TestModesAllNetworks", {"isTestAdds", "ApplovinMediationTest"}, {"OpenRewardedScene"}},
        {"AdCallScriptBannerAll",
         {},
         {"ShowAllBannerAds", "HideAllBannerAds", "OpenrewardedScene"}},
        {"AdCallScriptsInterstitialAll",
         {"loadingBarPanel", "CallingCode", "YourNotes"},
         {"ShowAllInterstitialAds", "OpenNextSceneAsync", "openNextSceneNormal"}},
        {"RewardedAdCallScriptAll",
         {"CallingCodeOnOneButton", "ReadThis", "CallingCodeSperately"},
         {"ShowAllRewardedAdsRespectively", "OrviaRewardedAddShow", "AppLovinRewardedAddShow",
          "ChartBoostRewardedAddShow", "AdColonyRewardedAddShow"}},
        {"RewardedAddsSettings",
         {"DB_Key", "textObjName", "IsRewardedValueInt", "RewardedValueInt", "RewardedValueFloat",
          "isRewardedAdsOneButtonClick"},
         {"UpdateCoins", "OpenMenuScene"}},
        {"NativeAddCross", {"ImageObj", "AllSprites", "AllURL"}, {"ChangeNativeAdd", "OpenURL"}},
    };
    for (const Expected& x : all) {
        const auto names = adkit::registeredNames(x.type);
        ASSERT_TRUE(names) << x.type;
        EXPECT_EQ(names->fields, x.fields) << x.type;
        EXPECT_EQ(names->operations, x.operations) << x.type;
    }
}

TEST(MediationUnits, TestSwitchPicksThePublishedUnit) {
    ads::TestModesAllNetworks modes;
    EXPECT_EQ(ads::chooseAdmobUnit(&modes, ads::admob_test_units::kRewarded, "mine"),
              "ca-app-pub-3940256099942544/5224354917");
    modes.isTestAdds = false;
    EXPECT_EQ(ads::chooseAdmobUnit(&modes, ads::admob_test_units::kRewarded, "mine"), "mine");
    EXPECT_EQ(ads::chooseAdmobUnit(nullptr, ads::admob_test_units::kBanner, "mine"),
              "ca-app-pub-3940256099942544/6300978111");
}

TEST_F(MediationTest, SceneButtonsOfTheHost) {
    engine::Object& host = e.createObject(ads::kAdHostName);
    auto& banner = host.add<ads::AdCallScriptBannerAll>();
    auto& modes = host.add<ads::TestModesAllNetworks>();
    e.keepAcrossLoads(host);
    auto none = [](engine::Engine&) { return std::optional<std::string>(); };
    e.scenes().setBuildList({{2, "Park", none}, {3, "Rewarded", none}});
    banner.OpenrewardedScene();
    e.step(kStep);
    EXPECT_EQ(e.scenes().activeBuildIndex(), scenes::kRewardsScene);
    modes.openPark();
    e.step(kStep);
    EXPECT_EQ(e.scenes().activeBuildIndex(), scenes::kParkScene);
}

}  // namespace
