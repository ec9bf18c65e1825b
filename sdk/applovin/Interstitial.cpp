/*
 * Binds the shared full-screen cycle to InterstitialHandlers and the interstitial format.
 */
#include "sdk/applovin/Interstitial.h"

#include "sdk/applovin/FullScreenAds.h"

namespace sdk::applovin {

sim::Registration addInterstitialHandlers(engine::Engine& app, InterstitialHandlers handlers) {
    return detail::add(app, std::move(handlers));
}

void loadInterstitial(engine::Engine& app, const std::string& adUnitId) {
    // No argument reveals the handler type, so it is named; load, isReady and show must all name
    // the same one to reach the same ready ads.
    detail::load<InterstitialHandlers>(app, sim::Format::Interstitial, adUnitId);
}

bool isInterstitialReady(engine::Engine& app, const std::string& adUnitId) {
    return detail::isReady<InterstitialHandlers>(app, adUnitId);
}

void showInterstitial(engine::Engine& app, const std::string& adUnitId) {
    detail::show<InterstitialHandlers>(app, sim::Format::Interstitial, adUnitId);
}

}  // namespace sdk::applovin
