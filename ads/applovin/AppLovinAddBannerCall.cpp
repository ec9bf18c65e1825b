/*
 * Creates, shows and hides one AppLovin banner under the unit identifier found on its object or
 * above it, and keeps the flag that tells the banner mediation whether there is something to show.
 * A load registers the event handlers and has the SDK create the banner; the loaded and failed
 * events then set or clear the flag on the main thread. A failure may schedule another load, so
 * the two form a loop that rests on success or when no wait is given. Without an identifier
 * nothing is created, shown or hidden.
 */
#include "ads/applovin/AppLovinAddBannerCall.h"

#include "ads/mediation/AdCallScriptBannerAll.h"
#include "ads/mediation/AddsIdsAll.h"
#include "ads/mediation/KitCounts.h"
#include "ads/mediation/LoadRetry.h"
#include "ads/mediation/MainThreadHandover.h"
#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"

using ads::AppLovinAddBannerCall;

void AppLovinAddBannerCall::describe(engine::TypeBuilder<AppLovinAddBannerCall>& t) {
    t.field("isBannerLoadedAppLovin", &AppLovinAddBannerCall::isBannerLoadedAppLovin,
            "a banner is loaded (set by the adapter)");
    t.field("ApplovinBannerPosition", &AppLovinAddBannerCall::ApplovinBannerPosition,
            {"TopLeft", "TopCenter", "TopRight", "Centered", "CenterLeft", "CenterRight",
             "BottomLeft", "BottomCenter", "BottomRight"},
            "where the AppLovin banner sits on screen");
    t.op("LoadAppLovinBanner", &AppLovinAddBannerCall::LoadAppLovinBanner);
    t.op("ShowAppLovinBanner", &AppLovinAddBannerCall::ShowAppLovinBanner);
    t.op("HideAppLovinBanner", &AppLovinAddBannerCall::HideAppLovinBanner);
}

namespace ads {

namespace al = sdk::applovin;

const std::string* AppLovinAddBannerCall::bannerId() const {
    const AddsIdsAll* ids = object().findInParents<AddsIdsAll>();
    return ids ? &ids->id(&AddsIdsAll::AppLovinBannerID) : nullptr;
}

void AppLovinAddBannerCall::LoadAppLovinBanner() {
    // Registered before the banner is created, so the result of the first load finds its handlers.
    // A retry runs this method from the top and registers again into the same handlers_.
    handlers_ = al::addBannerHandlers(
        engine(),
        {.onLoaded = onMainThread(this, &AppLovinAddBannerCall::OnBannerAdLoadedEvent),
         .onLoadFailed = onMainThread(this, &AppLovinAddBannerCall::OnBannerAdFailedEvent),
         .onClicked = onMainThread(this, &AppLovinAddBannerCall::OnBannerAdClickedEvent),
         .onRevenuePaid = onMainThread(this, &AppLovinAddBannerCall::OnBannerAdRevenuePaidEvent)});
    if (const std::string* id = bannerId()) {
        // At 0 the SDK's own refresh setting is left untouched; a positive interval is set before
        // the banner exists.
        if (const float refresh = bannerRefreshOf(*this); refresh > 0)
            al::setBannerRefresh(engine(), *id, refresh);
        al::createBanner(engine(), *id, ApplovinBannerPosition);
    }
}

void AppLovinAddBannerCall::ShowAppLovinBanner() {
    if (const std::string* id = bannerId()) {
        noteShowAsked(*this, Network::AppLovin, "banner");
        al::showBanner(engine(), *id);
    }
}

void AppLovinAddBannerCall::HideAppLovinBanner() {
    if (const std::string* id = bannerId()) al::hideBanner(engine(), *id);
}

void AppLovinAddBannerCall::OnBannerAdLoadedEvent(const std::string&, const al::AdInfo&) {
    engine().log().line("Banner ad loaded");
    isBannerLoadedAppLovin = true;
    failuresInRow_ = 0;
}

void AppLovinAddBannerCall::OnBannerAdFailedEvent(const std::string&,
                                                  const al::ErrorInfo& errorInfo) {
    engine().log().line("Banner ad failed to load with error code: " + al::name(errorInfo.code));
    isBannerLoadedAppLovin = false;
    // The count is raised before it is passed on: the first failure in a row counts as 1, and a
    // success in between starts it at 1 again. The banner proposes no delay of its own (nullopt),
    // and an empty wait schedules nothing.
    if (auto wait = retryWait(*this, LoadFormat::Banner, ++failuresInRow_, std::nullopt))
        callAfter(*wait, &AppLovinAddBannerCall::LoadAppLovinBanner);
}

void AppLovinAddBannerCall::OnBannerAdClickedEvent(const std::string&, const al::AdInfo&) {
    engine().log().line("Banner ad clicked");
}

void AppLovinAddBannerCall::OnBannerAdRevenuePaidEvent(const std::string&, const al::AdInfo&) {
    engine().log().line("Banner ad revenue paid");
}

}  // namespace ads
