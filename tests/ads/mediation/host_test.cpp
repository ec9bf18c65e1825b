/*
 * Holds the mediation components to what scenes rely on: the names they are registered under, the
 * AdMob unit chosen for a test or a real run, the scenes their methods open, and the placement an
 * adapter works for. The name and unit tests need no engine. The scene test uses the fixture's
 * engine and steps it after each request, while the placement test builds an object tree in an
 * engine of its own.
 */
#include <gtest/gtest.h>

#include "MediationFixture.h"
#include "ads/mediation/AdCallScriptBannerAll.h"
#include "ads/mediation/GuardedAdCall.h"
#include "ads/mediation/KitCounts.h"
#include "ads/mediation/RewardedAdCallScriptAll.h"
#include "ads/mediation/TestModesAllNetworks.h"
#include "engine/core/Engine.h"
#include "engine/gui/Ui.h"
#include "scenes/SceneIndex.h"
#include "tests/ads/RegisteredNames.h"

using namespace mediation_test;

namespace {

// Scene files and buttons reach the components by these names only.
TEST(MediationRegistry, ComponentsFieldsAndOperationsAreRegisteredByName) {
    // The vectors are compared element by element, so order counts too: a field or operation
    // registered in another position fails like a missing one.
    struct Expected {
        const char* type;
        std::vector<std::string> fields, operations;
    };
    // Spellings such as OrviaInstertialPlacementID and CallingCodeSperately are the registered
    // ones. Correcting one only in the component breaks the scenes that use it.
    const Expected all[] = {
        {"AddsIdsAll",
         {"isAmazon", "AdmobInterstitialID", "AdmobBannerID", "AdmobRewardedAdID", "AdmobAdOpen",
          "OrviaGameID", "OrviaInstertialPlacementID", "OrviaBannerPlacementID",
          "OrviaRewardedPlacementID", "AppLovinSDKKey", "AppLovinInstertialID", "AppLovinBannerID",
          "AppLovinRewardedID"},
         {}},
        {"TestModesAllNetworks", {"isTestAdds", "ApplovinMediationTest"}, {"OpenRewardedScene"}},
        {"AdCallScriptBannerAll",
         {"placement", "refreshInterval", "retryLoads", "retryFirstDelay", "retryMaxDelay",
          "retryMaxAttempts", "retryJitter"},
         {"ShowAllBannerAds", "HideAllBannerAds", "OpenrewardedScene"}},
        {"AdCallScriptsInterstitialAll",
         {"loadingBarPanel", "CallingCode", "YourNotes", "placement", "firstShowDelay",
          "minimumInterval", "intervalAfterRewarded", "capPerRun", "capPerHour", "retryLoads",
          "retryFirstDelay", "retryMaxDelay", "retryMaxAttempts", "retryJitter"},
         {"ShowAllInterstitialAds", "OpenNextSceneAsync", "openNextSceneNormal"}},
        {"RewardedAdCallScriptAll",
         {"CallingCodeOnOneButton", "ReadThis", "CallingCodeSperately", "placement",
          "isRewardedAdReady", "readyLabel", "waitingText", "readyText", "explainUnready",
          "unreadyText", "preloadOnStart", "retryLoads", "retryFirstDelay", "retryMaxDelay",
          "retryMaxAttempts", "retryJitter"},
         {"CheckRewardedAdReady", "ShowAllRewardedAdsRespectively", "OrviaRewardedAddShow",
          "AppLovinRewardedAddShow", "ChartBoostRewardedAddShow", "AdColonyRewardedAddShow"}},
        {"RewardedAddsSettings",
         {"DB_Key", "textObjName", "titleText", "IsRewardedValueInt", "RewardedValueInt",
          "RewardedValueFloat", "isRewardedAdsOneButtonClick"},
         {"UpdateCoins", "OpenMenuScene"}},
        {"NativeAddCross", {"ImageObj", "AllSprites", "AllURL"}, {"ChangeNativeAdd", "OpenURL"}},
    };
    for (const Expected& x : all) {
        const auto names = adkit::registeredNames(x.type);
        // Asserted because names is dereferenced next. The first unregistered type therefore ends
        // the test, and the rows after it are not checked.
        ASSERT_TRUE(names) << x.type;
        EXPECT_EQ(names->fields, x.fields) << x.type;
        EXPECT_EQ(names->operations, x.operations) << x.type;
    }
}

TEST(MediationUnits, TestSwitchPicksThePublishedUnit) {
    // Nothing is set before the first expectation, so it also fixes the default: test ads are on
    // until isTestAdds is cleared.
    ads::TestModesAllNetworks modes;
    EXPECT_EQ(ads::chooseAdmobUnit(&modes, ads::admob_test_units::kRewarded, "mine"),
              "ca-app-pub-3940256099942544/5224354917");
    modes.isTestAdds = false;
    EXPECT_EQ(ads::chooseAdmobUnit(&modes, ads::admob_test_units::kRewarded, "mine"), "mine");
    // No TestModesAllNetworks at all counts as testing, so a scene without one gets the published
    // unit and not its own.
    EXPECT_EQ(ads::chooseAdmobUnit(nullptr, ads::admob_test_units::kBanner, "mine"),
              "ca-app-pub-3940256099942544/6300978111");
}

TEST_F(MediationTest, SceneButtonsOfTheHost) {
    engine::Object& host = e.createObject(ads::kAdHostName);
    auto& banner = host.add<ads::AdCallScriptBannerAll>();
    auto& modes = host.add<ads::TestModesAllNetworks>();
    // The host has to outlive the first scene change: banner and modes are references into it, and
    // modes is used again after scene 3 has loaded.
    e.keepAcrossLoads(host);
    // These scenes build nothing; only the index of the active one matters here.
    auto none = [](engine::Engine&) { return std::optional<std::string>(); };
    e.scenes().setBuildList({{2, "Park", none}, {3, "Rewarded", none}});
    banner.OpenrewardedScene();
    // The active index is read only after a frame has run, here and after openPark, so the test
    // does not ask for a load within the call itself.
    e.step(kStep);
    EXPECT_EQ(e.scenes().activeBuildIndex(), scenes::kRewardsScene);
    modes.openPark();
    e.step(kStep);
    EXPECT_EQ(e.scenes().activeBuildIndex(), scenes::kParkScene);
}

}  // namespace

namespace {

// A placement is its host's `placement`, or the host's path; an adapter with no host above it
// stands for itself.
TEST(Placements, AnAdapterWorksForTheNearestHostAboveIt) {
    engine::Engine e;
    engine::Object& host = e.createObject("Menu");
    auto& rewarded = e.createObject("Panel", &host).add<ads::RewardedAdCallScriptAll>();
    const auto& adapter =
        e.createObject("Orvia", &rewarded.object()).add<engine::UiText>();  // any component
    const auto& alone = e.createObject("Loose").add<engine::UiText>();
    // The search climbs from Orvia to Panel, where the host sits. With placement still empty the
    // answer is the host's path, not the adapter's Menu/Panel/Orvia.
    EXPECT_EQ(ads::placementOf(adapter), "Menu/Panel");
    rewarded.placement = "ShopReward";
    EXPECT_EQ(ads::placementOf(adapter), "ShopReward");
    // Asked of the host itself, the answer is the same, so host and adapters agree on one
    // placement name.
    EXPECT_EQ(ads::placementOf(rewarded), "ShopReward");
    EXPECT_EQ(ads::placementOf(alone), "Loose");
}

}  // namespace
