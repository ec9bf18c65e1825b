// Each network's adapters come from a scene file by their registered names, and buttons reach
// their operations by name: one table, a row per network.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/scene_io/Registry.h"
#include "tests/ads/AdKitScene.h"
#include "tests/support/CaseName.h"
#include "tests/support/SceneHarness.h"

namespace {

// Both strings are looked up in the engine's registry, so they have to match the registered names
// exactly, odd spellings included.
struct Operations {
    const char* type;
    std::vector<const char*> names;
};

// The rows of the table fill this struct by position, so a field added or moved here shifts the
// values of every row.
struct NetworkScene {
    const char* network;
    const char* scene;  // the host with the network's adapters, and "Rewards" with its rewarded one
    // It is compared as a whole, so order counts and one extra call to the SDK fails the test.
    std::vector<std::string> atLoad;  // the journal once the scene is open
    const char* show;                 // the rewarded adapter's show operation
    // Holds only what the show itself adds to the journal, not the entries from the load.
    std::vector<std::string> afterShow;
    std::vector<Operations> operations;  // registered for buttons
};
// GoogleTest finds this by argument-dependent lookup and names a failing row by its network
// instead of dumping its bytes.
void PrintTo(const NetworkScene& c, std::ostream* out) {
    *out << c.network;
}

// Positions are written in the scene by name and come out in the journal as numbers: AppLovin's
// "BottomRight" gives position=8 and Orvia's "CENTER" gives position=6. The ids are one letter or
// a short word, so that a journal line shows which field reached which call, as "i" does in
// "interstitial load i".
const NetworkScene kNetworks[] = {
    {"AppLovin",
     R"({"objects": [
  {"name": "AdCallScriptPrefab", "components": [
     {"type": "AddsIdsAll", "fields": {"AppLovinSDKKey": "k", "AppLovinInstertialID": "i",
                                      "AppLovinBannerID": "b", "AppLovinRewardedID": "r"}},
     {"type": "TestModesAllNetworks", "fields": {"ApplovinMediationTest": true}}],
   "children": [{"name": "AppLovin", "components": [
     {"type": "AppLovinAddBannerCall", "fields": {"ApplovinBannerPosition": "BottomRight"}},
     {"type": "AppLovinAddInstertialCall"}]}]},
  {"name": "Rewards", "components": [{"type": "AppLovinRewardedAdScript"}]}
]})",
     {"applovin set-sdk-key", "applovin initialize", "applovin rewarded load r",
      "applovin mediation-debugger", "applovin interstitial load i",
      "applovin banner create b position=8"},
     "ShowRewardedAdApplovin",
     {"applovin rewarded show r", "applovin rewarded load r"},
     {{"AppLovinAddInstertialCall",
       {"InitializeAppLovinInstertial", "LoadApLovinInterstitial", "ShowApLovinInterstitial"}},
      {"AppLovinAddBannerCall",
       {"LoadAppLovinBanner", "ShowAppLovinBanner", "HideAppLovinBanner"}}}},
    {"Orvia",
     R"({"objects": [
  {"name": "AdCallScriptPrefab", "components": [
     {"type": "AddsIdsAll", "fields": {"OrviaGameID": "g", "OrviaInstertialPlacementID": "i",
                                      "OrviaBannerPlacementID": "b", "OrviaRewardedPlacementID": "reward"}},
     {"type": "TestModesAllNetworks", "fields": {"isTestAdds": false}}],
   "children": [{"name": "Orvia", "components": [
     {"type": "OrviaAddBannerCall", "fields": {"OrviaBannerPosition": "CENTER"}},
     {"type": "OrviaAddInstertialCall"}]}]},
  {"name": "Rewards", "components": [{"type": "OrviaRewardedAdScript"}]}
]})",
     {"orvia initialize g test=false", "orvia load reward", "orvia load i",
      "orvia banner position=6", "orvia banner load b"},
     "ShowRewardedAdOrvia",
     {"orvia show reward", "orvia load reward"},
     {{"OrviaRewardedAdScript", {"LoadRewardedAdOrvia"}},
      {"OrviaAddInstertialCall", {"LoadOrviaInstersialAd", "ShowInstersialOrviaAd"}},
      {"OrviaAddBannerCall", {"LoadOrviaBanner", "ShowOrviaBanner", "HideOrviaBanner"}}}},
};

// AdKitScene is already a GoogleTest fixture, so the row comes in through WithParamInterface
// rather than TestWithParam, which would bring in a second Test base.
class SceneFile : public adkit::AdKitScene, public testing::WithParamInterface<NetworkScene> {};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Networks, SceneFile, testing::ValuesIn(kNetworks), CaseName());

TEST_P(SceneFile, TheAdaptersComeFromASceneFileByTheirRegisteredNames) {
    const NetworkScene& c = GetParam();
    openSceneFile(c.scene);
    // A fatal check, because the object is dereferenced below.
    ASSERT_NE(e.find("Rewards"), nullptr);
    EXPECT_EQ(sim.journal(), c.atLoad);

    // Buttons reach the public operations by name.
    const std::size_t from = sim.journal().size();
    // front() is the rewarded adapter, as the scenes give "Rewards" that single component. An
    // empty result means that the operation ran without an error.
    EXPECT_EQ(harness::runOperation(*e.find("Rewards")->components().front(), c.show),
              std::nullopt);
    // A show is followed by a load of the same placement: "show r", then "load r" for AppLovin.
    EXPECT_EQ(journalFrom(from), c.afterShow);
    // These operations are only looked up, not run, so the loop leaves the journal as it is.
    for (const Operations& o : c.operations)
        for (const char* op : o.names) {
            const engine::TypeInfo* type = engine::Registry::global().find(o.type);
            ASSERT_NE(type, nullptr) << o.type;
            EXPECT_NE(type->operation(op), nullptr) << o.type << "." << op;
        }
}
