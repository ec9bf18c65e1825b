#pragma once

// Fake adapters that carry loaded flags and record what the mediation asks of them, and a small
// fixture that builds scenes in code, for the mediation tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/mediation/AdapterContract.h"
#include "ads/mediation/RewardedAddsSettings.h"
#include "engine/core/Engine.h"
#include "tests/support/SceneHarness.h"

namespace mediation_test {

using harness::kStep;

using ads::Network;
using Calls = std::vector<std::string>;  // "show AdMob", "hide Orvia", ...

inline std::string nameOf(Network n) {
    switch (n) {
        case Network::AdMob:
            return "AdMob";
        case Network::AppLovin:
            return "AppLovin";
        case Network::Orvia:
            return "Orvia";
    }
    return "";
}

class FakeAdapter : public engine::Component {
  public:
    FakeAdapter(Network n, Calls& calls) : network_(n), calls_(&calls) {}
    Network network() const { return network_; }
    bool loaded = false;

  protected:
    void record(const std::string& what) { calls_->push_back(what + " " + nameOf(network_)); }

  private:
    Network network_;
    Calls* calls_;
};

class FakeBanner : public FakeAdapter, public ads::BannerAdapter {
  public:
    using FakeAdapter::FakeAdapter;
    Network network() const override { return FakeAdapter::network(); }
    bool bannerLoaded() const override { return loaded; }
    void showBanner() override { record("show"); }
    void hideBanner() override { record("hide"); }
};

// Showing does not clear the flag, as with the real adapters.
class FakeInterstitial : public FakeAdapter, public ads::InterstitialAdapter {
  public:
    using FakeAdapter::FakeAdapter;
    Network network() const override { return FakeAdapter::network(); }
    bool interstitialLoaded() const override { return loaded; }
    void showInterstitial() override { record("show"); }
};

class FakeRewarded : public FakeAdapter, public ads::RewardedAdapter {
  public:
    using FakeAdapter::FakeAdapter;
    Network network() const override { return FakeAdapter::network(); }
    bool rewardedReady() const override { return ready; }
    void showRewarded() override { record("show"); }
    bool ready = true;
};

constexpr Network kAllNetworks[] = {Network::AdMob, Network::AppLovin, Network::Orvia};

// A seed after which the engine's next draw in [0, 2) is `draw`.
inline std::uint64_t seedForDraw(int draw) {
    for (std::uint64_t s = 1; s < 100; ++s)
        if (engine::Random(s).range(0, 2) == draw) return s;
    ADD_FAILURE() << "no seed gives draw " << draw;
    return 0;
}

class MediationTest : public testing::Test {
  protected:
    Calls calls;  // before the engine: the fakes point at it
    engine::Engine e;

    // Loads a scene made by `build` as build index `index` and runs its first frame.
    void open(int index, std::function<void(engine::Engine&)> build) {
        harness::setScenes(e, {{index, "Test", std::move(build)}});
        harness::open(e, index);
    }

    void runFor(double seconds) { harness::run(e, seconds); }
    long linesOf(const std::string& text) { return harness::countLines(e, text); }

    Calls takeCalls() { return std::exchange(calls, {}); }
};

}  // namespace mediation_test
