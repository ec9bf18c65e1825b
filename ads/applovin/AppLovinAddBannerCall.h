#pragma once

#include <string>

#include "ads/mediation/AdapterContract.h"
#include "engine/core/Component.h"
#include "sdk/applovin/Banner.h"

namespace ads {

// The AppLovin banner of the ad host. It waits for the interstitial adapter on the same object
// to create it once the SDK has started, and is shown and hidden only by the banner mediation.
class AppLovinAddBannerCall : public engine::Component, public BannerAdapter {
  public:
    static void describe(engine::TypeBuilder<AppLovinAddBannerCall>& t);
    bool isBannerLoadedAppLovin = false;
    sdk::applovin::BannerPosition ApplovinBannerPosition = sdk::applovin::BannerPosition::TopCenter;

    void LoadAppLovinBanner();
    void ShowAppLovinBanner();
    void HideAppLovinBanner();

    // SDK events, handed over to the main thread first.
    void OnBannerAdLoadedEvent(const std::string& adUnitId, const sdk::applovin::AdInfo& adInfo);
    void OnBannerAdFailedEvent(const std::string& adUnitId,
                               const sdk::applovin::ErrorInfo& errorInfo);
    void OnBannerAdClickedEvent(const std::string& adUnitId, const sdk::applovin::AdInfo& adInfo);
    void OnBannerAdRevenuePaidEvent(const std::string& adUnitId,
                                    const sdk::applovin::AdInfo& adInfo);

    Network network() const override { return Network::AppLovin; }
    bool bannerLoaded() const override { return isBannerLoadedAppLovin; }
    void showBanner() override { ShowAppLovinBanner(); }
    void hideBanner() override { HideAppLovinBanner(); }

  private:
    // Null when no identifier holder sits on this object or above it.
    const std::string* bannerId() const;

    sdk::applovin::Registration handlers_;
    int failuresInRow_ = 0;
};

}  // namespace ads
