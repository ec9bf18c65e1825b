#pragma once

// Small scenes made in code for the shell's tests, and a stand-in ad host whose banner logs
// each call.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/mediation/AdCallScriptBannerAll.h"
#include "ads/mediation/AdapterContract.h"
#include "ads/mediation/GuardedAdCall.h"
#include "engine/core/Engine.h"
#include "tests/support/SceneHarness.h"

namespace shelltest {

using harness::countLines;
using harness::kStep;
using harness::run;

// Build index i is scene "Scene<i>"; each builder makes that scene's objects.
inline void buildList(engine::Engine& e,
                      std::vector<std::function<void(engine::Engine&)>> builders) {
    std::vector<harness::SceneInCode> scenes;
    for (std::size_t i = 0; i < builders.size(); ++i)
        scenes.push_back({static_cast<int>(i), "Scene" + std::to_string(i), builders[i]});
    harness::setScenes(e, std::move(scenes));
}

// A loaded banner that logs "banner shown" and "banner hidden".
class LoggingBanner : public engine::Component, public ads::BannerAdapter {
  public:
    ads::Network network() const override { return ads::Network::AdMob; }
    bool bannerLoaded() const override { return true; }
    void showBanner() override { engine().log().line("banner shown"); }
    void hideBanner() override { engine().log().line("banner hidden"); }
};

// The object the guarded ad calls look for, with the banner mediation and a logging banner.
inline engine::Object& makeAdHost(engine::Engine& e) {
    engine::Object& host = e.createObject(ads::kAdHostName);
    host.add<ads::AdCallScriptBannerAll>();
    host.add<LoggingBanner>();
    return host;
}

}  // namespace shelltest
