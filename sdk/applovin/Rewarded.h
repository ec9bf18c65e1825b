#pragma once

#include <functional>
#include <string>

#include "sdk/applovin/AppLovin.h"
#include "sdk/applovin/ErrorCode.h"

namespace sdk::applovin {

struct Reward {
    std::string label;
    int amount = 0;
};

// Rewarded events, for every ad unit (the first argument). Empty ones are skipped.
struct RewardedHandlers {
    std::function<void(const std::string&, const AdInfo&)> onLoaded;
    std::function<void(const std::string&, const ErrorInfo&)> onLoadFailed;
    std::function<void(const std::string&, const AdInfo&)> onDisplayed;
    std::function<void(const std::string&, const AdInfo&)> onClicked;
    std::function<void(const std::string&, const AdInfo&)> onRevenuePaid;
    std::function<void(const std::string&, const AdInfo&)> onHidden;  // the player closed it
    std::function<void(const std::string&, const ErrorInfo&, const AdInfo&)> onDisplayFailed;
    std::function<void(const std::string&, const Reward&, const AdInfo&)> onReceivedReward;
};

Registration addRewardedHandlers(engine::Engine& app, RewardedHandlers handlers);
void loadRewarded(engine::Engine& app, const std::string& adUnitId);
bool isRewardedReady(engine::Engine& app, const std::string& adUnitId);
// Shows the ready ad (no placement, no custom data); display failed when none is ready.
void showRewarded(engine::Engine& app, const std::string& adUnitId);

}  // namespace sdk::applovin
