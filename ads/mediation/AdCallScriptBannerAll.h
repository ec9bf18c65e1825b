#pragma once

#include <optional>
#include <string>

#include "ads/mediation/LoadRetry.h"
#include "engine/core/Component.h"

namespace ads {

// Banner mediation on the ad host: shows the first loaded banner in the order AdMob, AppLovin,
// Orvia, and hides every loaded one. Its retry settings are its banners'.
class AdCallScriptBannerAll : public engine::Component, public LoadRetrySettings {
  public:
    static void describe(engine::TypeBuilder<AdCallScriptBannerAll>& t);
    std::string placement;  // the host's name in the ad report; empty: its object's path

    // Seconds after which each network's SDK loads its banner again (0: never).
    float refreshInterval = 0;

    // Negative or NaN refresh or retry settings are refused.
    std::optional<std::string> check() const;
    void onFirstFrame() override;
    void ShowAllBannerAds();
    void HideAllBannerAds();
    void OpenrewardedScene();
};

// The refresh interval of the banner placement above the adapter; 0 without one.
float bannerRefreshOf(const engine::Component& adapter);

}  // namespace ads
