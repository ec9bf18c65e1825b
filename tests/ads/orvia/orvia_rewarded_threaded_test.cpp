#include <gtest/gtest.h>

#include "ads/orvia/OrviaAddInstertialCall.h"
#include "ads/orvia/OrviaRewardedAdScript.h"
#include "tests/ads/AdKitScene.h"

using ads::OrviaRewardedAdScript;

namespace {

// Orvia started on the ad host, rewarded host A in scene 0, C in scene 1.
class OrviaRewardedHosts : public adkit::RewardedScenes<OrviaRewardedAdScript> {
  protected:
    OrviaRewardedHosts() {
        open({"A"}, [this](engine::Object& host) {
            e.createObject("Orvia", &host).add<ads::OrviaAddInstertialCall>();
        });
    }
};

}  // namespace

TEST_F(OrviaRewardedHosts, CallsLateForAHostTornDownWithItsSceneAreDroppedAndTheNewHostGetsItsOwn) {
    show("A");
    run(0.5);
    // The completion and the answer to the show's load are queued, but the scene goes first.
    e.scenes().load(1);
    sim.advanceBy(4);
    ASSERT_GT(e.mainThread().pending(), 0u);
    run(0.1);
    EXPECT_EQ(stored("KeyA"), 100);
    EXPECT_EQ(e.findAny("A"), nullptr);

    show("C");
    run(4);
    EXPECT_EQ(stored("KeyC"), 125);
    EXPECT_EQ(stored("KeyA"), 100);
    EXPECT_EQ(logCount("Orvia Ads Rewarded Ad Completed"), 1);
}
