#pragma once

#include <functional>
#include <string>

#include "sdk/applovin/AppLovin.h"
#include "sdk/applovin/ErrorCode.h"

namespace sdk::applovin {

// Interstitial events, for every ad unit (the first argument). Empty ones are skipped.
struct InterstitialHandlers {
    std::function<void(const std::string&, const AdInfo&)> onLoaded;
    std::function<void(const std::string&, const ErrorInfo&)> onLoadFailed;
    std::function<void(const std::string&, const AdInfo&)> onDisplayed;
    std::function<void(const std::string&, const AdInfo&)> onClicked;
    std::function<void(const std::string&, const AdInfo&)> onHidden;  // the player closed it
    std::function<void(const std::string&, const ErrorInfo&, const AdInfo&)> onDisplayFailed;
};

Registration addInterstitialHandlers(engine::Engine& app, InterstitialHandlers handlers);
void loadInterstitial(engine::Engine& app, const std::string& adUnitId);
bool isInterstitialReady(engine::Engine& app, const std::string& adUnitId);
// Shows the ready ad (no placement, no custom data); display failed when none is ready.
void showInterstitial(engine::Engine& app, const std::string& adUnitId);

}  // namespace sdk::applovin
