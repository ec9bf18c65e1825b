/*
 * Binds the shared full-screen cycle to RewardedHandlers and the rewarded format.
 */
#include "sdk/applovin/Rewarded.h"

#include "sdk/applovin/FullScreenAds.h"

namespace sdk::applovin {

sim::Registration addRewardedHandlers(engine::Engine& app, RewardedHandlers handlers) {
    return detail::add(app, std::move(handlers));
}

void loadRewarded(engine::Engine& app, const std::string& adUnitId) {
    detail::load<RewardedHandlers>(app, sim::Format::Rewarded, adUnitId);
}

bool isRewardedReady(engine::Engine& app, const std::string& adUnitId) {
    return detail::isReady<RewardedHandlers>(app, adUnitId);
}

void showRewarded(engine::Engine& app, const std::string& adUnitId) {
    // RewardedHandlers has onRevenuePaid and onReceivedReward, so this instance of show also
    // reports revenue and the reward, which the interstitial one leaves out.
    detail::show<RewardedHandlers>(app, sim::Format::Rewarded, adUnitId);
}

}  // namespace sdk::applovin
