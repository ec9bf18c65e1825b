#include <gtest/gtest.h>

#include "ads/applovin/AppLovinRewardedAdScript.h"
#include "tests/ads/AdKitScene.h"

using ads::AppLovinRewardedAdScript;

namespace {

// Rewarded hosts A and B in scene 0, C in scene 1. The SDK raises every event on its own thread
// and hands it to every registered adapter.
class AppLovinRewardedHosts : public adkit::RewardedScenes {
  protected:
    AppLovinRewardedHosts() {
        open({"A", "B"}, [](engine::Object& o) -> ads::RewardedAdapter& {
            return o.add<AppLovinRewardedAdScript>();
        });
    }
};

}  // namespace

TEST_F(AppLovinRewardedHosts, EachRewardReachesEveryLiveAdapterOnce) {
    show("B");
    run(4);
    EXPECT_EQ(stored("KeyA"), 125);
    EXPECT_EQ(stored("KeyB"), 125);
}
