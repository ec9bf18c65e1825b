#include <gtest/gtest.h>

#include "ads/applovin/AppLovinRewardedAdScript.h"
#include "tests/ads/AdKitScene.h"

using ads::AppLovinRewardedAdScript;

namespace {

// Rewarded hosts A and B in scene 0, C in scene 1. The SDK raises every event on its own thread.
class AppLovinRewardedHosts : public adkit::RewardedScenes<AppLovinRewardedAdScript> {
  protected:
    AppLovinRewardedHosts() { open({"A", "B"}); }
};

}  // namespace

TEST_F(AppLovinRewardedHosts, EachRewardReachesEveryLiveAdapterOnce) {
    show("B");
    run(4);
    EXPECT_EQ(stored("KeyA"), 125);
    EXPECT_EQ(stored("KeyB"), 125);
}

TEST_F(AppLovinRewardedHosts,
       EventsLateForHostsTornDownWithTheirSceneAreDroppedAndTheNewHostGetsItsOwn) {
    show("A");
    run(0.5);
    // The reward and the close are handed over to the main thread, but the scene goes first.
    e.scenes().load(1);
    sim.advanceBy(4);
    ASSERT_GT(e.mainThread().pending(), 0u);
    run(0.1);
    EXPECT_EQ(stored("KeyA"), 100);
    EXPECT_EQ(stored("KeyB"), 100);
    EXPECT_EQ(e.findAny("A"), nullptr);

    show("C");
    run(4);
    EXPECT_EQ(stored("KeyC"), 125);
    EXPECT_EQ(stored("KeyA"), 100);
    EXPECT_EQ(stored("KeyB"), 100);
}
