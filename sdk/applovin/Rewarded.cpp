/*
 * Binds the shared full-screen cycle to RewardedHandlers, whose extra fields switch on its revenue
 * and reward steps, and keeps rewarded ads apart from interstitial ones.
 */
#include "sdk/applovin/Rewarded.h"

#include "sdk/applovin/FullScreenAds.h"

namespace sdk::applovin {

sim::Registration addRewardedHandlers(RewardedHandlers handlers) {
    return detail::add(std::move(handlers));
}

void loadRewarded(const std::string& adUnitId) {
    detail::load<RewardedHandlers>(sim::Format::Rewarded, adUnitId);
}

bool isRewardedReady(const std::string& adUnitId) {
    return detail::isReady<RewardedHandlers>(adUnitId);
}

void showRewarded(const std::string& adUnitId) {
    detail::show<RewardedHandlers>(sim::Format::Rewarded, adUnitId);
}

}  // namespace sdk::applovin
