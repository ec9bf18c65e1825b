/*
 * Loads, shows and hides the Orvia banner for the banner mediation. A load hands the SDK callbacks
 * that keep isBannerLoadedOrvia, the flag bannerLoaded() reports. A failed load leads back to
 * LoadOrviaBanner, at once or after a wait, and a successful one sets the failure count back to
 * zero.
 */
#include "ads/orvia/OrviaAddBannerCall.h"

#include "ads/mediation/AdAudience.h"
#include "ads/mediation/AdCallScriptBannerAll.h"
#include "ads/mediation/AddsIdsAll.h"
#include "ads/mediation/ChildrenRules.h"
#include "ads/mediation/KitCounts.h"
#include "ads/mediation/LoadRetry.h"
#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"
#include "sdk/orvia/Orvia.h"

using ads::OrviaAddBannerCall;

void OrviaAddBannerCall::describe(engine::TypeBuilder<OrviaAddBannerCall>& t) {
    t.field("isBannerLoadedOrvia", &OrviaAddBannerCall::isBannerLoadedOrvia,
            "a banner is loaded (set by the adapter)");
    t.field("OrviaBannerPosition", &OrviaAddBannerCall::OrviaBannerPosition,
            {"TOP_LEFT", "TOP_CENTER", "TOP_RIGHT", "BOTTOM_LEFT", "BOTTOM_CENTER", "BOTTOM_RIGHT",
             "CENTER"},
            "where the Orvia banner sits on screen");
    t.op("LoadOrviaBanner", &OrviaAddBannerCall::LoadOrviaBanner);
    t.op("ShowOrviaBanner", &OrviaAddBannerCall::ShowOrviaBanner);
    t.op("HideOrviaBanner", &OrviaAddBannerCall::HideOrviaBanner);
}

namespace ads {

namespace ov = sdk::orvia;

// Looked up anew at each call. The pointer refers to a string this class does not own, so callers
// use it straight away and do not keep it.
const std::string* OrviaAddBannerCall::placementId() const {
    const AddsIdsAll* ids = object().findInParents<AddsIdsAll>();
    return ids ? &ids->id(&AddsIdsAll::OrviaBannerPlacementID) : nullptr;
}

void OrviaAddBannerCall::LoadOrviaBanner() {
    const std::string* placement = placementId();
    if (!placement) return;
    // Position and request options are set before loadBanner, and again on each retry, so a
    // changed setting reaches the next request.
    ov::setBannerPosition(engine(), OrviaBannerPosition);
    ov::setRequestOptions(engine(), requestOptions<ov::RequestOptions>(engine()));
    // The SDK runs these only while this listener lives.
    ov::BannerLoadOptions options{[this] { OnBannerLoaded(); },
                                  [this](const std::string& message) { OnBannerError(message); },
                                  bannerRefreshOf(*this)};
    ov::loadBanner(engine(), *placement, std::move(options), *this);
}

void OrviaAddBannerCall::ShowOrviaBanner() {
    const std::string* placement = placementId();
    if (!placement) return;
    ov::BannerShowOptions options{[this] { OnBannerClicked(); }, [this] { OnBannerHidden(); },
                                  [this] { OnBannerShown(); }};
    // Comes after the placement test, so a show that cannot reach the SDK is not noted as asked.
    noteShowAsked(*this, Network::Orvia, "banner");
    ov::showBanner(engine(), *placement, std::move(options), *this);
}

void OrviaAddBannerCall::HideOrviaBanner() {
    ov::hideBanner(engine(), false);
}

void OrviaAddBannerCall::OnBannerLoaded() {
    engine().log().line("Banner loaded");
    isBannerLoadedOrvia = true;
    failuresInRow_ = 0;
}

void OrviaAddBannerCall::OnBannerError(const std::string& message) {
    engine().log().line("Banner Error: " + message);
    isBannerLoadedOrvia = false;
    // At once; with children only a few times in a row.
    ++failuresInRow_;
    // The count is raised first, so the first failure passes 1. An empty result means no retry, 0
    // loads again within this call, and a longer wait goes through callAfter. The second test asks
    // whether a wait exists, not whether it is above zero.
    const auto wait = retryWait(*this, LoadFormat::Banner, failuresInRow_,
                                quickReloadDelay(engine(), failuresInRow_));
    if (wait == 0.0f)
        LoadOrviaBanner();
    else if (wait)
        callAfter(*wait, &OrviaAddBannerCall::LoadOrviaBanner);
}

void OrviaAddBannerCall::OnBannerClicked() {}

void OrviaAddBannerCall::OnBannerHidden() {}

void OrviaAddBannerCall::OnBannerShown() {}

}  // namespace ads
