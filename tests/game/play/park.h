#pragma once

// A small park made in code, and the ad host the guarded calls reach, for the gameplay tests.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/mediation/AdCallScriptsInterstitialAll.h"
#include "ads/mediation/AdapterContract.h"
#include "ads/mediation/GuardedAdCall.h"
#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "game/play/InventorySystem.h"
#include "tests/support/SceneHarness.h"

namespace park {

using harness::countLines;
using harness::kStep;

// An interstitial that is always loaded and counts the times it is asked to show.
class CountingInterstitial : public engine::Component, public ads::InterstitialAdapter {
  public:
    int shows = 0;
    ads::Network network() const override { return ads::Network::AdMob; }
    bool interstitialLoaded() const override { return true; }
    void showInterstitial() override { ++shows; }
};

// Every active object of that name.
inline std::vector<engine::Object*> activeNamed(const engine::Engine& e, std::string_view name) {
    std::vector<engine::Object*> found;
    for (const auto& o : e.objects())
        if (o->active() && o->name() == name) found.push_back(o.get());
    return found;
}

// Build list: 1 an empty menu, 2 the park made by `build`. The selection is the engine's run
// state, so every test starts from the empty one.
class ParkTest : public testing::Test {
  protected:
    engine::Engine e;

    // The ad host, kept across loads like the real one.
    CountingInterstitial& addAdHost() {
        engine::Object& host = e.createObject(ads::kAdHostName);
        host.add<ads::AdCallScriptsInterstitialAll>();
        e.keepAcrossLoads(host);
        return host.add<CountingInterstitial>();
    }

    void open(std::function<void(engine::Engine&)> build) {
        harness::setScenes(e, {{1, "Menu", {}}, {2, "Park", std::move(build)}});
        harness::open(e, 2);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) e.step(kStep);
    }
    void runFor(double seconds) { harness::run(e, seconds); }

    engine::Store& store() { return e.store(); }
    game::Sale& selection() { return e.runState<game::Sale>(); }
    int money() { return store().getInt("Money"); }
};

}  // namespace park
