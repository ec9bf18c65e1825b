/*
 * Turns a banner request into a live view whose events drive three pieces of state: the loaded
 * flag that bannerLoaded() reports, the count of failures in a row that goes into the retry
 * decision, and the marker that tells a first load from a refresh. LoadBannerAdmob replaces the
 * view and attaches its handlers before it asks for an ad. Showing, hiding and destroying act on
 * the view held at that moment and do nothing until a load has made one.
 */
#include "ads/admob/AdmobAddBannerCall.h"

#include <utility>

#include "ads/admob/AdmobEvents.h"
#include "ads/mediation/AdCallScriptBannerAll.h"
#include "ads/mediation/AddsIdsAll.h"
#include "ads/mediation/KitCounts.h"
#include "ads/mediation/LoadRetry.h"
#include "ads/mediation/MainThreadHandover.h"
#include "ads/mediation/TestModesAllNetworks.h"
#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"
#include "sdk/admob/Request.h"

using ads::AdmobAddBannerCall;

void AdmobAddBannerCall::describe(engine::TypeBuilder<AdmobAddBannerCall>& t) {
    t.field("AdmobBannerPosition", &AdmobAddBannerCall::AdmobBannerPosition,
            {"Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"},
            "where the AdMob banner sits on screen");
    t.field("BannerAdSize", &AdmobAddBannerCall::BannerAdSize,
            {"Smart", "Standard", "Large", "MediumRectangle"},
            "the AdMob banner's size (Smart: the full width)");
    t.field("isBannerLoadedAdmob", &AdmobAddBannerCall::isBannerLoadedAdmob,
            "a banner is loaded (set by the adapter)");
    t.op("LoadBannerAdmob", &AdmobAddBannerCall::LoadBannerAdmob);
    t.op("ShowBannerAdmob", &AdmobAddBannerCall::ShowBannerAdmob);
    t.op("HideBannerAdmob", &AdmobAddBannerCall::HideBannerAdmob);
    t.op("DestroyBannerAdmob", &AdmobAddBannerCall::DestroyBannerAdmob);
}

namespace ads {

namespace am = sdk::admob;

void AdmobAddBannerCall::LoadBannerAdmob() {
    const std::optional<std::string> unit = admob_events::admobUnitInParents(
        object(), admob_test_units::kBanner, &AddsIdsAll::AdmobBannerID);
    // Without a unit the method ends before it touches the current view, so a banner that is
    // already there stays.
    if (!unit) return;
    // The new view is constructed before the assignment lets go of the old one, so without this
    // call both would exist for a moment.
    if (bannerView_) bannerView_->destroy();
    bannerView_ = std::make_unique<am::Banner>(engine(), *unit, BannerAdSize, AdmobBannerPosition);
    // Zero or a negative value leaves the view's own refresh setting alone.
    if (const float refresh = bannerRefreshOf(*this); refresh > 0)
        bannerView_->setRefreshInterval(refresh);
    // The marker belongs to the view, not to the component: left true, it would make the new
    // view's first load pass for a refresh and skip the hide.
    loadedOnce_ = false;
    // Each event is handed over to the main thread before its reaction runs.
    bannerView_->onLoaded(onMainThread(*this, [this] {
        engine().log().line("HandleAdLoaded event received");
        // Must be raised before the hide below, because HideBannerAdmob does nothing while the
        // flag is false.
        isBannerLoadedAdmob = true;
        failuresInRow_ = 0;
        // Shown only when the banner mediation says so; a refresh keeps it as it was.
        if (!std::exchange(loadedOnce_, true)) HideBannerAdmob();
    }));
    bannerView_->onFailedToLoad(onMainThread<am::AdError>(*this, [this](const am::AdError& error) {
        engine().log().line("HandleFailedToReceiveAd event received with message: " +
                            error.message);
        // The count is raised before it is passed on, so two failures in a row ask with 1 and then
        // 2, and a load in between starts again at 1. A retry runs the whole method, so it picks
        // the unit again and builds a new view.
        isBannerLoadedAdmob = false;
        // AdMob itself does not retry; a placement may ask for it.
        if (auto wait = retryWait(*this, LoadFormat::Banner, ++failuresInRow_, std::nullopt))
            callAfter(*wait, &AdmobAddBannerCall::LoadBannerAdmob);
    }));
    bannerView_->onOpening(
        onMainThread(*this, [this] { engine().log().line("HandleAdOpened event received"); }));
    bannerView_->onClosed(
        onMainThread(*this, [this] { engine().log().line("HandleAdClosed event received"); }));
    admob_events::tagRequests(engine());
    bannerView_->load(am::RequestBuilder().addKeyword("game").build());
}

void AdmobAddBannerCall::ShowBannerAdmob() {
    // Nothing to show before the first request.
    if (!bannerView_) return;
    // Only the existence of a view is checked, so a show asked for before the ad has loaded is
    // noted and passed on too.
    noteShowAsked(*this, Network::AdMob, "banner");
    bannerView_->show();
}

void AdmobAddBannerCall::HideBannerAdmob() {
    // Between a request and its first load a view exists but the flag may be false; a hide is then
    // skipped, and the loaded handler does the hiding.
    if (isBannerLoadedAdmob && bannerView_) bannerView_->hide();
}

void AdmobAddBannerCall::DestroyBannerAdmob() {
    if (bannerView_) bannerView_->destroy();
}

}  // namespace ads
