/*
 * Registers the ad identifiers as named, described fields and hands out the one a request should
 * use on the run's platform. A caller passes a pointer to one of the Android fields; id() reads
 * the platform from the run state and swaps in the iOS or web twin from the AddsIdsPlatforms
 * component on the same object. The twins are found through the XP_AD_IDS list, so an identifier
 * added to AddsIdsAll has to join that list too.
 */
#include "ads/mediation/AddsIdsAll.h"

#include "ads/mediation/AddsIdsPlatforms.h"
#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"

using ads::AddsIdsAll;

void AddsIdsAll::describe(engine::TypeBuilder<AddsIdsAll>& t) {
    t.field("isAmazon", &AddsIdsAll::isAmazon,
            "the Amazon store build; its interstitial orders try AdMob and AppLovin before Orvia");
    t.field("AdmobInterstitialID", &AddsIdsAll::AdmobInterstitialID,
            "AdMob ad unit of the interstitials");
    t.field("AdmobBannerID", &AddsIdsAll::AdmobBannerID, "AdMob ad unit of the banner");
    t.field("AdmobRewardedAdID", &AddsIdsAll::AdmobRewardedAdID,
            "AdMob ad unit of the rewarded ads");
    t.field("AdmobAdOpen", &AddsIdsAll::AdmobAdOpen, "AdMob ad unit of the app-open ads");
    t.field("OrviaGameID", &AddsIdsAll::OrviaGameID, "the game id Orvia starts with");
    t.field("OrviaInstertialPlacementID", &AddsIdsAll::OrviaInstertialPlacementID,
            "Orvia placement of the interstitials");
    t.field("OrviaBannerPlacementID", &AddsIdsAll::OrviaBannerPlacementID,
            "Orvia placement of the banner");
    t.field("OrviaRewardedPlacementID", &AddsIdsAll::OrviaRewardedPlacementID,
            "Orvia placement of the rewarded ads");
    t.field("AppLovinSDKKey", &AddsIdsAll::AppLovinSDKKey, "the AppLovin SDK key (never logged)");
    t.field("AppLovinInstertialID", &AddsIdsAll::AppLovinInstertialID,
            "AppLovin ad unit of the interstitials");
    t.field("AppLovinBannerID", &AddsIdsAll::AppLovinBannerID, "AppLovin ad unit of the banner");
    t.field("AppLovinRewardedID", &AddsIdsAll::AppLovinRewardedID,
            "AppLovin ad unit of the rewarded ads");
}

namespace ads {

// The match is exact and case-sensitive: "ios" gives Platform::Ios, while "iOS" or an empty name
// gives nothing.
std::optional<Platform> platformNamed(std::string_view name) {
    if (name == "android") return Platform::Android;
    if (name == "ios") return Platform::Ios;
    if (name == "web") return Platform::Web;
    return std::nullopt;
}

const std::string& AddsIdsAll::id(const std::string AddsIdsAll::*field) const {
    const Platform platform = engine().runState<PlatformChoice>().platform;
    const auto* others = object().get<AddsIdsPlatforms>();
    if (platform == Platform::Android || !others) return this->*field;
#define XP_PICK(name)               \
    if (field == &AddsIdsAll::name) \
        return platform == Platform::Ios ? others->name##_iOS : others->name##_Web;
    // Expands to one test per identifier: on iOS a pointer to AdmobBannerID returns
    // AdmobBannerID_iOS. An empty twin is returned as it is, without falling back to the Android
    // value.
    XP_AD_IDS(XP_PICK)
#undef XP_PICK
    return this->*field;
}

}  // namespace ads
