/*
 * Registers each identifier and the store flag by name, so that they can be filled from scene
 * data. The strings repeat the member names letter for letter, unusual spellings included; a new
 * identifier needs both a member in the class and a line here, or it keeps its initial value.
 */
#include "ads/mediation/AddsIdsAll.h"

#include "engine/scene_io/Registry.h"

using ads::AddsIdsAll;

void AddsIdsAll::describe(engine::TypeBuilder<AddsIdsAll>& t) {
    t.field("isAmazon", &AddsIdsAll::isAmazon);
    t.field("AdmobInterstitialID", &AddsIdsAll::AdmobInterstitialID);
    t.field("AdmobBannerID", &AddsIdsAll::AdmobBannerID);
    t.field("AdmobRewardedAdID", &AddsIdsAll::AdmobRewardedAdID);
    t.field("AdmobAdOpen", &AddsIdsAll::AdmobAdOpen);
    t.field("OrviaGameID", &AddsIdsAll::OrviaGameID);
    t.field("OrviaInstertialPlacementID", &AddsIdsAll::OrviaInstertialPlacementID);
    t.field("OrviaBannerPlacementID", &AddsIdsAll::OrviaBannerPlacementID);
    t.field("OrviaRewardedPlacementID", &AddsIdsAll::OrviaRewardedPlacementID);
    t.field("AppLovinSDKKey", &AddsIdsAll::AppLovinSDKKey);
    t.field("AppLovinInstertialID", &AddsIdsAll::AppLovinInstertialID);
    t.field("AppLovinBannerID", &AddsIdsAll::AppLovinBannerID);
    t.field("AppLovinRewardedID", &AddsIdsAll::AppLovinRewardedID);
}
