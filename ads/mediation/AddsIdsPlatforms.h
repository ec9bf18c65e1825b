#pragma once

#include <string>

#include "engine/core/Component.h"

namespace ads {

// Every identifier of AddsIdsAll, by its field name there.
// clang-format off
#define XP_AD_IDS(X) \
    X(AdmobInterstitialID) \
    X(AdmobBannerID) \
    X(AdmobRewardedAdID) \
    X(AdmobAdOpen) \
    X(OrviaGameID) \
    X(OrviaInstertialPlacementID) \
    X(OrviaBannerPlacementID) \
    X(OrviaRewardedPlacementID) \
    X(AppLovinSDKKey) \
    X(AppLovinInstertialID) \
    X(AppLovinBannerID) \
    X(AppLovinRewardedID)
// clang-format on

// The iOS and web identifiers beside AddsIdsAll on the ad host, which holds the Android set: each
// of its fields NAME here as NAME_iOS and NAME_Web. Without this component every platform
// requests with AddsIdsAll's own.
class AddsIdsPlatforms : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<AddsIdsPlatforms>& t);
#define XP_PLATFORM_FIELDS(name) \
    std::string name##_iOS;      \
    std::string name##_Web;
    XP_AD_IDS(XP_PLATFORM_FIELDS)
#undef XP_PLATFORM_FIELDS
};

}  // namespace ads
