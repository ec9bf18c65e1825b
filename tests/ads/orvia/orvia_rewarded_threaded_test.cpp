#include <gtest/gtest.h>

#include <optional>

#include "ads/orvia/OrviaAddInstertialCall.h"
#include "ads/orvia/OrviaRewardedAdScript.h"
#include "tests/ads/applovin/AdKitScene.h"

using game::OrviaRewardedAdScript;

namespace {

// Scene 0: the kept ad host, Orvia started, and a rewarded host A crediting "KeyA". Scene 1: a
// rewarded host C crediting "KeyC".
class OrviaRewardedHosts : public adkit::AdKitScene {
  protected:
    OrviaRewardedHosts() {
        auto rewarded = [this](const char* name, const char* key) {
            makeRewardedHost(false, name, key).add<OrviaRewardedAdScript>();
        };
        e.scenes().setBuildList(
            {{0, "Park",
              [this, rewarded](engine::Engine&) {
                  engine::Object& host = makeHost();
                  e.createObject("Orvia", &host).add<game::OrviaAddInstertialCall>();
                  e.keepAcrossLoads(host);
                  rewarded("A", "KeyA");
                  return std::optional<std::string>();
              }},
             {1, "Next", [rewarded](engine::Engine&) {
                  rewarded("C", "KeyC");
                  return std::optional<std::string>();
              }}});
        e.scenes().load(0);
        run(0.1);
    }
    void show(const char* host) {
        e.find(host)->get<OrviaRewardedAdScript>()->ShowRewardedAdOrvia();
    }
    int stored(const char* key) { return e.store().getInt(key); }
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
