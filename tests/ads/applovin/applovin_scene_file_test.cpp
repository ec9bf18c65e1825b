/*
 * Loads the AppLovin adapters from scene text and checks that the field values reach the SDK and
 * that the operations can be found by name. The registry links the two halves: it turns type names
 * into components when the scene opens, and later supplies the operations a button would invoke.
 * The journal shows the outcome of both.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ads/applovin/AppLovinAddBannerCall.h"
#include "engine/scene_io/Registry.h"
#include "tests/ads/AdKitScene.h"

using ::testing::ElementsAre;

namespace {

// The one-letter identifiers reappear in the journal, which ties each request to the field it came
// from. BottomRight, written by name, must arrive as position=8.
const char* const kScene = R"({"objects": [
  {"name": "AdCallScriptPrefab", "components": [
     {"type": "AddsIdsAll", "fields": {"AppLovinSDKKey": "k", "AppLovinInstertialID": "i",
                                      "AppLovinBannerID": "b", "AppLovinRewardedID": "r"}},
     {"type": "TestModesAllNetworks", "fields": {"ApplovinMediationTest": true}}],
   "children": [{"name": "AppLovin", "components": [
     {"type": "AppLovinAddBannerCall", "fields": {"ApplovinBannerPosition": "BottomRight"}},
     {"type": "AppLovinAddInstertialCall"}]}]},
  {"name": "Rewards", "components": [{"type": "AppLovinRewardedAdScript"}]}
]})";

using AppLovinSceneFile = adkit::AdKitScene;

}  // namespace

TEST_F(AppLovinSceneFile, TheAdaptersComeFromASceneFileByTheirRegisteredNames) {
    openSceneFile(kScene);
    ASSERT_NE(e.find("Rewards"), nullptr);
    // Two adapters need the SDK, yet it is initialised once and before any load. The order is
    // compared exactly.
    EXPECT_THAT(sim.journal(),
                ElementsAre("applovin set-sdk-key", "applovin initialize",
                            "applovin rewarded load r", "applovin mediation-debugger",
                            "applovin interstitial load i", "applovin banner create b position=8"));

    // Buttons reach the public operations by name.
    const engine::TypeInfo* rewarded = engine::Registry::global().find("AppLovinRewardedAdScript");
    ASSERT_NE(rewarded, nullptr);
    const engine::OperationInfo* show = rewarded->operation("ShowRewardedAdApplovin");
    ASSERT_NE(show, nullptr);
    const std::size_t from = sim.journal().size();
    // The operation is given the component to act on, so front() must be the rewarded adapter; it
    // is the sole component listed for Rewards.
    EXPECT_EQ(show->invoke(*e.find("Rewards")->components().front(), ""), std::nullopt);
    // No frame runs after the call, so only the load made by the show itself appears, not the one
    // that follows a close.
    EXPECT_THAT(journalFrom(from),
                ElementsAre("applovin rewarded show r", "applovin rewarded load r"));
    // These names are only looked up, not invoked; renaming a registered operation would fail
    // here.
    for (const char* op :
         {"InitializeAppLovinInstertial", "LoadApLovinInterstitial", "ShowApLovinInterstitial"})
        EXPECT_NE(engine::Registry::global().find("AppLovinAddInstertialCall")->operation(op),
                  nullptr)
            << op;
    for (const char* op : {"LoadAppLovinBanner", "ShowAppLovinBanner", "HideAppLovinBanner"})
        EXPECT_NE(engine::Registry::global().find("AppLovinAddBannerCall")->operation(op), nullptr)
            << op;
}
