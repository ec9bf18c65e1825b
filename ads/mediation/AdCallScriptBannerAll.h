#pragma once

#include <string>

#include "engine/core/Component.h"

namespace ads {

// Banner mediation on the ad host: shows the first loaded banner in the order AdMob, AppLovin,
// Orvia, and hides every loaded one.
class AdCallScriptBannerAll : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<AdCallScriptBannerAll>& t);
    std::string placement;  // the host's name in the ad report; empty: its object's path
    void onFirstFrame() override;
    void ShowAllBannerAds();
    void HideAllBannerAds();
    void OpenrewardedScene();
};

}  // namespace ads
