// A rewarded host on a panel that stays switched off until opened: with preloadOnStart its
// network's load goes out when the scene is built, so the panel opens on a ready ad; without it the
// load waits for the panel, as it always did. One table: a row per network, preloaded or not.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ads/mediation/RewardedAdCallScriptAll.h"
#include "tests/ads/AdKitScene.h"
#include "tests/support/CaseName.h"

namespace {

struct PreloadCase {
    const char* name;
    const char* adapter;  // the rewarded adapter on the panel
    const char* load;     // the start of its load's journal line
    const char* show;     // the start of its show's journal line
    bool preload;
};
void PrintTo(const PreloadCase& c, std::ostream* out) {
    *out << c.name;
}

const PreloadCase kCases[] = {
    {"OrviaPreloaded", "OrviaRewardedAdScript", "orvia load reward", "orvia show reward", true},
    {"OrviaOnOpening", "OrviaRewardedAdScript", "orvia load reward", "orvia show reward", false},
    {"AdmobPreloaded", "AdmobRewardedAdScriptLegacy", "admob rewarded load", "admob rewarded show",
     true},
    {"AdmobOnOpening", "AdmobRewardedAdScriptLegacy", "admob rewarded load", "admob rewarded show",
     false},
    {"AppLovinPreloaded", "AppLovinRewardedAdScript", "applovin rewarded load r",
     "applovin rewarded show r", true},
    {"AppLovinOnOpening", "AppLovinRewardedAdScript", "applovin rewarded load r",
     "applovin rewarded show r", false},
};

class RewardedPreload : public adkit::AdKitScene,
                        public testing::WithParamInterface<PreloadCase> {};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Networks, RewardedPreload, testing::ValuesIn(kCases), CaseName());

TEST_P(RewardedPreload, APanelSwitchedOffOpensOnAReadyAdOnlyWhenItsHostPreloads) {
    const PreloadCase& c = GetParam();
    const std::string scene = R"({"objects": [
  {"name": "AdCallScriptPrefab", "components": [
     {"type": "AddsIdsAll", "fields": {"AppLovinSDKKey": "k", "AppLovinRewardedID": "r",
                                      "OrviaGameID": "g", "OrviaRewardedPlacementID": "reward"}},
     {"type": "TestModesAllNetworks"}]},
  {"name": "Watch", "components": [{"type": "UiButton"}]},
  {"name": "Panel", "on": false, "components": [
     {"type": "RewardedAdCallScriptAll", "fields": {"preloadOnStart": )" +
                              std::string(c.preload ? "true" : "false") +
                              R"(, "readyLabel": "Watch"}},
     {"type": ")" + std::string(c.adapter) +
                              R"("}]}
]})";
    openSceneFile(scene.c_str());
    run(2);
    EXPECT_EQ(journalCountStarting(c.load), c.preload ? 1 : 0);

    engine::Object* panel = e.findAny("Panel");
    ASSERT_NE(panel, nullptr);
    auto* host = panel->get<ads::RewardedAdCallScriptAll>();
    const std::size_t opened = sim.journal().size();
    panel->setSwitchedOn(true);
    e.step(adkit::kStep);
    EXPECT_EQ(host->isRewardedAdReady, c.preload);
    EXPECT_EQ(e.findAny("Watch")->get<engine::UiButton>()->label,
              c.preload ? host->readyText : host->waitingText);
    EXPECT_EQ(journalCountStarting(c.load),
              1);                            // a preloaded panel's first frame loads nothing more
    host->ShowAllRewardedAdsRespectively();  // a child's tap at once
    EXPECT_EQ(journalCountStarting(c.show, opened), c.preload ? 1 : 0);
}

// Offline at the scene's start the connectivity gate keeps the ad host off: nothing is preloaded,
// and the panel still loads when it opens, once the host is back.
class RewardedPreloadOffline : public adkit::AdKitScene {};

TEST_F(RewardedPreloadOffline, WithTheAdHostOffTheLoadIsLeftToThePanel) {
    openSceneFile(R"({"objects": [
  {"name": "AdCallScriptPrefab", "on": false, "components": [
     {"type": "AddsIdsAll", "fields": {"OrviaGameID": "g", "OrviaRewardedPlacementID": "reward"}},
     {"type": "TestModesAllNetworks"}]},
  {"name": "Panel", "on": false, "components": [
     {"type": "RewardedAdCallScriptAll", "fields": {"preloadOnStart": true}},
     {"type": "OrviaRewardedAdScript"}]}
]})");
    EXPECT_EQ(journalCount("orvia load reward"), 0);
    e.findAny("AdCallScriptPrefab")->setSwitchedOn(true);
    e.findAny("Panel")->setSwitchedOn(true);
    run(1);
    EXPECT_EQ(journalCount("orvia load reward"), 1);
}
