#include "ads/mediation/AddsIdsAll.h"

#include "engine/scene_io/Registry.h"

using ads::AddsIdsAll;

void AddsIdsAll::describe(engine::TypeBuilder<AddsIdsAll>& t) {
    t.field("isAmazon", &AddsIdsAll::isAmazon, "the Amazon store build (no effect on the ads)");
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
