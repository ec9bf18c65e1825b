/*
 * Builds the Orvia adapters from scene text and checks that field values and operations are
 * reachable by their registered names. The journal shows that the fields arrived in the SDK calls,
 * and the registry is then used to invoke a show the way a button does. Renaming a component,
 * field or operation in the code breaks such scenes without a compile error, which is what these
 * checks catch.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/scene_io/Registry.h"
#include "tests/ads/AdKitScene.h"

using ::testing::ElementsAre;

namespace {

// The adapters sit on a child of the ad host and the rewarded script on a separate root object.
// The banner position is written by its enumerator's name, and CENTER reaches the SDK as 6.
const char* const kScene = R"({"objects": [
  {"name": "AdCallScriptPrefab", "components": [
     {"type": "AddsIdsAll", "fields": {"OrviaGameID": "g", "OrviaInstertialPlacementID": "i",
                                      "OrviaBannerPlacementID": "b", "OrviaRewardedPlacementID": "reward"}},
     {"type": "TestModesAllNetworks", "fields": {"isTestAdds": false}}],
   "children": [{"name": "Orvia", "components": [
     {"type": "OrviaAddBannerCall", "fields": {"OrviaBannerPosition": "CENTER"}},
     {"type": "OrviaAddInstertialCall"}]}]},
  {"name": "Rewards", "components": [{"type": "OrviaRewardedAdScript"}]}
]})";

using OrviaSceneFile = adkit::AdKitScene;

}  // namespace

TEST_F(OrviaSceneFile, TheAdaptersComeFromASceneFileByTheirRegisteredNames) {
    openSceneFile(kScene);
    ASSERT_NE(e.find("Rewards"), nullptr);
    EXPECT_THAT(sim.journal(),
                ElementsAre("orvia initialize g test=false", "orvia load reward", "orvia load i",
                            "orvia banner position=6", "orvia banner load b"));

    // Buttons reach the public operations by name.
    const engine::TypeInfo* rewarded = engine::Registry::global().find("OrviaRewardedAdScript");
    ASSERT_NE(rewarded, nullptr);
    const engine::OperationInfo* show = rewarded->operation("ShowRewardedAdOrvia");
    ASSERT_NE(show, nullptr);
    const std::size_t from = sim.journal().size();
    // An empty optional means that the operation ran without an error.
    EXPECT_EQ(show->invoke(*e.find("Rewards")->components().front(), ""), std::nullopt);
    EXPECT_THAT(journalFrom(from), ElementsAre("orvia show reward", "orvia load reward"));
    EXPECT_NE(rewarded->operation("LoadRewardedAdOrvia"), nullptr);
    for (const char* op : {"LoadOrviaInstersialAd", "ShowInstersialOrviaAd"})
        EXPECT_NE(engine::Registry::global().find("OrviaAddInstertialCall")->operation(op), nullptr)
            << op;
    for (const char* op : {"LoadOrviaBanner", "ShowOrviaBanner", "HideOrviaBanner"})
        EXPECT_NE(engine::Registry::global().find("OrviaAddBannerCall")->operation(op), nullptr)
            << op;
}
