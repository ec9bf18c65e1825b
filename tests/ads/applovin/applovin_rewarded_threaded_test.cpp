#include <gtest/gtest.h>

#include <optional>

#include "ads/applovin/AppLovinRewardedAdScript.h"
#include "tests/ads/applovin/AdKitScene.h"

using game::AppLovinRewardedAdScript;

namespace {

// Scene 0: the kept ad host and two rewarded hosts A and B crediting "KeyA" and "KeyB". Scene 1:
// a rewarded host C crediting "KeyC". The SDK raises every event on its own thread.
class AppLovinRewardedHosts : public adkit::AdKitScene {
  protected:
    AppLovinRewardedHosts() {
        auto rewarded = [this](const char* name, const char* key) {
            makeRewardedHost(false, name, key).add<AppLovinRewardedAdScript>();
        };
        e.scenes().setBuildList({{0, "Park",
                                  [this, rewarded](engine::Engine&) {
                                      e.keepAcrossLoads(makeHost());
                                      rewarded("A", "KeyA");
                                      rewarded("B", "KeyB");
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
        e.find(host)->get<AppLovinRewardedAdScript>()->ShowRewardedAdApplovin();
    }
    int stored(const char* key) { return e.store().getInt(key); }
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
