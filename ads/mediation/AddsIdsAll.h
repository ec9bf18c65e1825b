/*
 * Plain data without logic: the identifiers the ad scripts pass to their networks, and the store
 * flag.
 */
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace ads {

// The identifier holder on the ad host; read at each request.
class AddsIdsAll : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<AddsIdsAll>& t);
    // Selects the half of the interstitial order table: false starts with Orvia or AdMob, true
    // with AdMob or AppLovin, depending on the draw.
    bool isAmazon = false;
    std::string AdmobInterstitialID;
    std::string AdmobBannerID;
    std::string AdmobRewardedAdID;
    std::string AdmobAdOpen;
    std::string OrviaGameID;
    std::string OrviaInstertialPlacementID;
    std::string OrviaBannerPlacementID;
    std::string OrviaRewardedPlacementID;
    std::string AppLovinSDKKey;
    std::string AppLovinInstertialID = "YOUR_AD_UNIT_ID";
    std::string AppLovinBannerID = "YOUR_BANNER_AD_UNIT_ID";
    std::string AppLovinRewardedID = "YOUR_AD_UNIT_ID";
};

}  // namespace ads
