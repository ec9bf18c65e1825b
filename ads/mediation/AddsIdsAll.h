#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace ads {

enum class Platform { Android, Ios, Web };
// "android", "ios" or "web", as the command line names them.
std::optional<Platform> platformNamed(std::string_view name);

// The platform whose identifiers the kit requests with: the build's (the web page's is web),
// headless runs and the window Android unless --platform says otherwise. Kept by the run's
// engine: engine.runState<PlatformChoice>().
struct PlatformChoice {
    Platform platform = Platform::Android;
};

// The identifier holder on the ad host; read at each request. Its fields are the Android set;
// AddsIdsPlatforms beside it holds the iOS and web sets.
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

    // The identifier `field` names, for the run's platform.
    const std::string& id(const std::string AddsIdsAll::*field) const;
};

}  // namespace ads
