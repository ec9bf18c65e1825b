/*
 * Starts the Orvia SDK at the first frame and then keeps the interstitial supplied. Control runs
 * from onFirstFrame through initialize to initComplete, which asks for the first interstitial and
 * for the banner next to it. Load results keep isOrviaAddloaded, the flag the mediation reads, and
 * both a show and a failed load lead back to LoadOrviaInstersialAd.
 */
#include "ads/orvia/OrviaAddInstertialCall.h"

#include "ads/mediation/AddsIdsAll.h"
#include "ads/mediation/ChildrenRules.h"
#include "ads/mediation/ConsentForm.h"
#include "ads/mediation/KitCounts.h"
#include "ads/mediation/LabelText.h"
#include "ads/mediation/LoadRetry.h"
#include "ads/mediation/TestModesAllNetworks.h"
#include "ads/orvia/OrviaAddBannerCall.h"
#include "engine/core/Engine.h"
#include "engine/gui/Strings.h"
#include "engine/platform/Application.h"
#include "engine/scene_io/Registry.h"

using ads::OrviaAddInstertialCall;

void OrviaAddInstertialCall::describe(engine::TypeBuilder<OrviaAddInstertialCall>& t) {
    t.field("isOrviaAddloaded", &OrviaAddInstertialCall::isOrviaAddloaded,
            "an interstitial is loaded (set by the adapter)");
    t.op("LoadOrviaInstersialAd", &OrviaAddInstertialCall::LoadOrviaInstersialAd);
    t.op("ShowInstersialOrviaAd", &OrviaAddInstertialCall::ShowInstersialOrviaAd);
}

namespace ads {

namespace ov = sdk::orvia;

const std::string* OrviaAddInstertialCall::interstitialPlacement() const {
    const AddsIdsAll* ids = object().findInParents<AddsIdsAll>();
    return ids ? &ids->id(&AddsIdsAll::OrviaInstertialPlacementID) : nullptr;
}

void OrviaAddInstertialCall::onFirstFrame() {
    // Has to stay the first step: everything below may start the SDK.
    if (holdForConsent(*this)) return;  // no start before consent
    // Offline, the hook ends before initialize, so no initComplete follows from it to begin the
    // loads; the player sees the reason on the label instead.
    if (!engine().app().internetReachable()) {
        setLabelText(
            engine(), "TextInternetDetail",
            engine::strings(engine()).text("offline.no_connection", "No Internet Connection"));
        return;
    }
    // Without the identifier holder there is no game identifier: the SDK stays off.
    const AddsIdsAll* ids = object().findInParents<AddsIdsAll>();
    if (!ids) return;
    // No switches found reads as their default, test mode on.
    const TestModesAllNetworks* modes = object().findInParents<TestModesAllNetworks>();
    // This object is the initialisation listener, so the result comes back through initComplete or
    // initFailed. The null test on modes must stay in front, since it keeps the flag from being
    // read through a null pointer.
    ov::initialize(engine(), ids->id(&AddsIdsAll::OrviaGameID), !modes || modes->isTestAdds, this);
}

void OrviaAddInstertialCall::LoadOrviaInstersialAd() {
    const std::string* placement = interstitialPlacement();
    if (!placement) return;
    // Set anew before each load, so that a retry also carries the options in force at that moment.
    ov::setRequestOptions(engine(), requestOptions<ov::RequestOptions>(engine()));
    ov::load(engine(), *placement, this);
}

void OrviaAddInstertialCall::ShowInstersialOrviaAd() {
    // No ready test: the mediation comes here only while the loaded flag is up.
    if (const std::string* placement = interstitialPlacement()) {
        noteShowAsked(*this, Network::Orvia, "interstitial");
        ov::show(engine(), *placement, this);
    }
    // The next ad is requested as soon as this one is handed to the SDK, which is why showComplete
    // has nothing to load. Without a placement the call returns at once.
    LoadOrviaInstersialAd();
}

void OrviaAddInstertialCall::initComplete() {
    engine().log().line("Orvia Ads initialization complete.");
    // The loads wait for this callback because the SDK is up only now. The banner adapter is
    // optional: get gives null when this object has none.
    LoadOrviaInstersialAd();
    if (auto* banner = object().get<OrviaAddBannerCall>()) banner->LoadOrviaBanner();
}

void OrviaAddInstertialCall::initFailed(ov::InitializationError error, const std::string& message) {
    engine().log().line("Orvia Ads Initialization Failed: " + std::string(ov::name(error)) + " - " +
                        message);
}

void OrviaAddInstertialCall::adLoaded(const std::string&) {
    engine().log().line("OrviaAddLoadedTrue");
    isOrviaAddloaded = true;
    // The count covers failures in a row only: after two failures, a load and another failure,
    // retryWait gets 1 and not 3.
    failuresInRow_ = 0;
}

void OrviaAddInstertialCall::adFailedToLoad(const std::string& placementId, ov::LoadError error,
                                            const std::string& message) {
    engine().log().line("Error loading Ad Unit: " + placementId + " - " +
                        std::string(ov::name(error)) + " - " + message);
    isOrviaAddloaded = false;
    // At once; with children only a few times in a row.
    ++failuresInRow_;
    // An empty wait gives up, 0 loads again right here, and a longer one schedules the load.
    const auto wait = retryWait(*this, LoadFormat::Interstitial, failuresInRow_,
                                quickReloadDelay(engine(), failuresInRow_));
    if (wait == 0.0f)
        LoadOrviaInstersialAd();
    else if (wait)
        callAfter(*wait, &OrviaAddInstertialCall::LoadOrviaInstersialAd);
}

// Only logs: ShowInstersialOrviaAd has already asked for the next ad, so a load from here would be
// a second request.
void OrviaAddInstertialCall::showFailure(const std::string& placementId, ov::ShowError error,
                                         const std::string& message) {
    engine().log().line("Error showing Ad Unit " + placementId + ": " +
                        std::string(ov::name(error)) + " - " + message);
}

void OrviaAddInstertialCall::showStart(const std::string&) {}

void OrviaAddInstertialCall::showClick(const std::string&) {}

void OrviaAddInstertialCall::showComplete(const std::string&, ov::CompletionState) {}

}  // namespace ads
