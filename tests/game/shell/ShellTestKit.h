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
#include "tests/game/GameTestKit.h"

namespace shelltest {

using gametest::countLines;
using gametest::kStep;
using gametest::run;

// Build index i is scene "Scene<i>"; each builder makes that scene's objects.
inline void buildList(engine::Engine& e,
                      std::vector<std::function<void(engine::Engine&)>> builders) {
    std::vector<engine::SceneEntry> list;
    for (std::size_t i = 0; i < builders.size(); ++i)
        list.push_back({static_cast<int>(i), "Scene" + std::to_string(i),
                        [b = builders[i]](engine::Engine& en) {
                            if (b) b(en);
                            return std::optional<std::string>();
                        }});
    e.scenes().setBuildList(std::move(list));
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
