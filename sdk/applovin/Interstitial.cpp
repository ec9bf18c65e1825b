/*
 * Binds the shared full-screen cycle to InterstitialHandlers and the Interstitial format; the
 * handler type selects the state, so these functions must all name the same one to see each
 * other's ads.
 */
#include "sdk/applovin/Interstitial.h"

#include "sdk/applovin/FullScreenAds.h"

namespace sdk::applovin {

sim::Registration addInterstitialHandlers(InterstitialHandlers handlers) {
    return detail::add(std::move(handlers));
}

void loadInterstitial(const std::string& adUnitId) {
    detail::load<InterstitialHandlers>(sim::Format::Interstitial, adUnitId);
}

bool isInterstitialReady(const std::string& adUnitId) {
    return detail::isReady<InterstitialHandlers>(adUnitId);
}

void showInterstitial(const std::string& adUnitId) {
    detail::show<InterstitialHandlers>(sim::Format::Interstitial, adUnitId);
}

}  // namespace sdk::applovin
