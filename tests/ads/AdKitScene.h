#pragma once

// A small scene for the adapter tests of every network: the ad host with its identifier holder
// and switches, a rewarded host, status labels, and the ad networks simulated in manual mode.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/mediation/AdapterContract.h"
#include "ads/mediation/AddsIdsAll.h"
#include "ads/mediation/GuardedAdCall.h"
#include "ads/mediation/RewardedAdCallScriptAll.h"
#include "ads/mediation/RewardedAddsSettings.h"
#include "ads/mediation/TestModesAllNetworks.h"
#include "engine/core/Engine.h"
#include "engine/gui/Ui.h"
#include "engine/scene_io/SceneLoader.h"
#include "engine/store/Store.h"
#include "sdk/sim/Simulator.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/TestSimulator.h"

namespace adkit {

using harness::kStep;

// Stands in for the AdMob rewarded adapter: notes each show request in the log.
class FakeAdmobRewarded : public engine::Component, public ads::RewardedAdapter {
  public:
    ads::Network network() const override { return ads::Network::AdMob; }
    bool rewardedReady() const override { return true; }
    void showRewarded() override { engine().log().line("admob rewarded show"); }
};

// The simulator keeps time with the engine's unscaled clock, and each frame every SDK event due
// by then reaches the main-thread queue before it drains.
class AdKitScene : public ::testing::Test {
  protected:
    explicit AdKitScene(sdk::sim::Profile profile = sdk::sim::Profile::manual())
        : sim{e, [this] { return e.app().internetReachable(); }, std::move(profile), 3} {
        e.setBeforeDrain([this] { sim.advanceTo(e.time().unscaledTime()); });
    }
    ~AdKitScene() override { e.clear(); }  // adapters go while the simulator still runs

    // The ad host, switched on, with the identifiers every test uses.
    engine::Object& makeHost() {
        engine::Object& host = e.createObject(ads::kAdHostName);
        auto& ids = host.add<ads::AddsIdsAll>();
        ids.AppLovinSDKKey = "al-secret-key";
        ids.AppLovinInstertialID = "al-inter";
        ids.AppLovinBannerID = "al-banner";
        ids.AppLovinRewardedID = "al-reward";
        ids.OrviaGameID = "orvia-game";
        ids.OrviaInstertialPlacementID = "orvia-inter";
        ids.OrviaBannerPlacementID = "orvia-banner";
        ids.OrviaRewardedPlacementID = "orvia-reward";
        host.add<ads::TestModesAllNetworks>();
        return host;
    }

    // A rewarded host: "Money" gets 25 a reward, shown in "Coins"; the status labels exist.
    engine::Object& makeRewardedHost(bool oneButton, const std::string& name = "Rewards",
                                     const std::string& key = "Money") {
        for (const char* label :
             {"StatusRewardOneClick", "StatusAdmob", "StatusAppLovin", "StatusOrvia", "Coins"})
            if (!e.findAny(label)) e.createObject(label).add<engine::UiText>();
        engine::Object& o = e.createObject(name);
        o.add<ads::RewardedAdCallScriptAll>();
        auto& settings = o.add<ads::RewardedAddsSettings>();
        settings.DB_Key = key;
        settings.textObjName = "Coins";
        settings.RewardedValueInt = 25;
        settings.isRewardedAdsOneButtonClick = oneButton;
        return o;
    }

    // The one button of the rewarded host "Rewards", and the key it credits.
    void press() {
        e.find("Rewards")->get<ads::RewardedAdCallScriptAll>()->ShowAllRewardedAdsRespectively();
    }
    int money() { return e.store().getInt("Money"); }

    // Loads the scene file text `json` as build index 0 and runs its first frames.
    void openSceneFile(const char* json) {
        e.scenes().setBuildList({{0, "Ads", [json](engine::Engine& en) {
                                      return engine::loadSceneText(en, json, "ads.json");
                                  }}});
        e.scenes().load(0);
        run(0.1);
    }

    void run(double seconds, double step = kStep) { harness::run(e, seconds, step); }

    // Runs `seconds` at `step`, noting the game time at which each journal line equal to
    // `line` went out.
    std::vector<double> timesOf(std::string_view line, double seconds, double step) {
        std::vector<double> times;
        for (long i = std::lround(seconds / step); i > 0; --i) {
            const std::size_t before = sim.journal().size();
            e.step(step);
            const auto journal = sim.journal();
            for (std::size_t j = before; j < journal.size(); ++j)
                if (journal[j] == line) times.push_back(e.time().time());
        }
        return times;
    }

    // Journal lines since `from`, how many of them equal `line`, and how many start with `prefix`.
    std::vector<std::string> journalFrom(std::size_t from) const {
        const auto all = sim.journal();
        return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
    }
    long journalCount(std::string_view line, std::size_t from = 0) const {
        const auto lines = journalFrom(from);
        return std::count(lines.begin(), lines.end(), line);
    }
    long journalCountStarting(std::string_view prefix, std::size_t from = 0) const {
        const auto lines = journalFrom(from);
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.starts_with(prefix); });
    }
    long logCount(std::string_view line) { return harness::countLines(e, line); }

    std::string text(const std::string& name) {
        return e.findAny(name)->get<engine::UiText>()->text;
    }

    void queue(sdk::sim::Network network, sdk::sim::Format format, const std::string& word,
               int times = 1) {
        sim.queue(network, format, sdk::sim::Outcome::parse(network, format, word), times);
    }

    engine::Engine e;
    TestSimulator sim;
};

// Two scenes of rewarded hosts, each with the rewarded adapter that `adapter` adds, for the tests
// of events that come late. Scene 0 "Park": the ad host, kept across loads, and a rewarded host
// for each of `first`; scene 1 "Next": rewarded host "C". Host X credits "KeyX".
class RewardedScenes : public AdKitScene {
  protected:
    using AdKitScene::AdKitScene;
    using AddAdapter = std::function<ads::RewardedAdapter&(engine::Object& rewardedHost)>;
    // `dressHost` adds to the ad host before it is kept. Opens scene 0.
    void open(std::initializer_list<const char*> first, AddAdapter adapter,
              std::function<void(engine::Object&)> dressHost = {}) {
        auto rewarded = [this, adapter](const std::string& name) {
            adapter(makeRewardedHost(false, name, "Key" + name));
        };
        e.scenes().setBuildList(
            {{0, "Park",
              [this, rewarded, names = std::vector<std::string>(first.begin(), first.end()),
               dressHost](engine::Engine&) {
                  engine::Object& host = makeHost();
                  if (dressHost) dressHost(host);
                  e.keepAcrossLoads(host);
                  for (const std::string& name : names) rewarded(name);
                  return std::optional<std::string>();
              }},
             {1, "Next", [rewarded](engine::Engine&) {
                  rewarded("C");
                  return std::optional<std::string>();
              }}});
        e.scenes().load(0);
        run(0.1);
    }
    // The show operation of the rewarded adapter on `host`.
    void show(const char* host) {
        engine::Object& o = *e.find(host);
        for (const auto& c : o.components())
            if (auto* adapter = dynamic_cast<ads::RewardedAdapter*>(c.get()))
                return ads::showRewardedFrom(*adapter, o);
        ADD_FAILURE() << host << " has no rewarded adapter";
    }
    int stored(const char* key) { return e.store().getInt(key); }
};

}  // namespace adkit
