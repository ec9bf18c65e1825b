/*
 * Takes the SDK from the first frame to its ready state and then keeps the interstitial cycle
 * going. onFirstFrame passes the consent and connection checks and starts the SDK, whose
 * completion callback leads to onSdkReady and the first loads. From then on each close of an
 * interstitial requests the next one, while a failed load does so only if retryWait returns a
 * delay. App-open work is left to the appOpen_ member, which finds its unit through a callback
 * given in the constructor.
 */
#include "ads/admob/AdmobAddInstertialCall.h"

#include "ads/admob/AdmobAddBannerCall.h"
#include "ads/admob/AdmobEvents.h"
#include "ads/mediation/AddsIdsAll.h"
#include "ads/mediation/ConsentForm.h"
#include "ads/mediation/KitCounts.h"
#include "ads/mediation/LabelText.h"
#include "ads/mediation/LoadRetry.h"
#include "ads/mediation/MainThreadHandover.h"
#include "ads/mediation/TestModesAllNetworks.h"
#include "engine/core/Engine.h"
#include "engine/gui/Strings.h"
#include "engine/platform/Application.h"
#include "engine/scene_io/Registry.h"
#include "sdk/admob/Request.h"

using ads::AdmobAddInstertialCall;

void AdmobAddInstertialCall::describe(engine::TypeBuilder<AdmobAddInstertialCall>& t) {
    t.field("isAdmobAddloaded", &AdmobAddInstertialCall::isAdmobAddloaded,
            "an interstitial is loaded (set by the adapter)");
    t.field("isAdmobInitialized", &AdmobAddInstertialCall::isAdmobInitialized,
            "the AdMob SDK has started (set by the adapter)");
    t.op("LoadInstersialAdmob", &AdmobAddInstertialCall::LoadInstersialAdmob);
    t.op("ShowInstersialAdmob", &AdmobAddInstertialCall::ShowInstersialAdmob);
    t.op("DestroyInstersialAdmob", &AdmobAddInstertialCall::DestroyInstersialAdmob);
    t.op("RequestAndLoadAppOpenAd", &AdmobAddInstertialCall::RequestAndLoadAppOpenAd);
    t.op("ShowAppOpenAd", &AdmobAddInstertialCall::ShowAppOpenAd);
}

namespace ads {

namespace am = sdk::admob;

// The settings are landscape orientation, a log line for each request, and the unit lookup. The
// lookup only captures `this` here and searches the object and its parents when a request runs, so
// the constructor does not depend on the object being in place.
AdmobAddInstertialCall::AdmobAddInstertialCall()
    : appOpen_(*this, {am::Orientation::LandscapeLeft, true, [this] {
                           return admob_events::admobUnitInParents(
                               object(), admob_test_units::kAppOpen, &AddsIdsAll::AdmobAdOpen);
                       }}) {}

void AdmobAddInstertialCall::onFirstFrame() {
    if (holdForConsent(*this)) return;  // no start before consent
    if (!engine().app().internetReachable()) {
        // Nothing retries: AdMob stays off for the rest of the run.
        setLabelText(
            engine(), "TextInternetDetail",
            engine::strings(engine()).text("offline.no_connection", "No Internet Connection"));
        return;
    }
    am::setPauseAppOnBackground(engine(), true);
    am::initialize(engine(), onMainThread<am::InitStatus>(*this, [this](const am::InitStatus&) {
                       engine().log().line("Initialization complete.");
                       // Queued on the SDK's executor instead of being called here, so the loads
                       // start in a later step, and not at all if this component is gone by then.
                       admob_events::onSdkExecutor(*this, [this] { onSdkReady(); });
                   }));
    // Registered here and not in onSdkReady, so app-state events do not depend on the ready step
    // having run.
    appOpen_.subscribeAppState();
}

void AdmobAddInstertialCall::onSdkReady() {
    isAdmobInitialized = true;
    // The banner adapter is optional: without one on this object the other two loads still go
    // ahead.
    if (auto* banner = object().get<AdmobAddBannerCall>()) banner->LoadBannerAdmob();
    LoadInstersialAdmob();
    RequestAndLoadAppOpenAd();
}

void AdmobAddInstertialCall::LoadInstersialAdmob() {
    const std::optional<std::string> id = admob_events::admobUnitInParents(
        object(), admob_test_units::kInterstitial, &AddsIdsAll::AdmobInterstitialID);
    // As no unit means no request, the interstitial held so far is neither destroyed nor replaced.
    if (!id) return;
    if (interstitial_) interstitial_->destroy();
    interstitial_ = std::make_unique<am::Interstitial>(engine(), *id);
    // Each event is handed over to the main thread before its reaction runs.
    interstitial_->onLoaded(onMainThread(*this, [this] {
        engine().log().line("HandleAdLoaded event received");
        // This flag is what interstitialLoaded() reports to the mediation.
        isAdmobAddloaded = true;
        failuresInRow_ = 0;
    }));
    // No retry of AdMob's own (the mediation passes AdMob by from now on); a placement may ask.
    interstitial_->onFailedToLoad(onMainThread<am::AdError>(*this, [this](const am::AdError&) {
        // Lowered before the retry decision, so the adapter reports no interstitial while a retry
        // waits. Failure, failure, load, failure passes 1, 2 and then 1 to retryWait; when that
        // returns nothing, no further load is scheduled from here.
        isAdmobAddloaded = false;
        if (auto wait = retryWait(*this, LoadFormat::Interstitial, ++failuresInRow_, std::nullopt))
            callAfter(*wait, &AdmobAddInstertialCall::LoadInstersialAdmob);
    }));
    interstitial_->onOpening(
        onMainThread(*this, [this] { engine().log().line("HandleAdOpened event received"); }));
    // An interstitial shows only once, so its close triggers the next load, which destroys the
    // closed ad and puts a new one in its place.
    interstitial_->onClosed(onMainThread(*this, [this] {
        engine().log().line("HandleAdClosed event received");
        // The flag stays up meanwhile: a show before the next load finishes shows nothing.
        LoadInstersialAdmob();
    }));
    admob_events::tagRequests(engine());
    // Comes last, when the handlers are attached and the request configuration is set, so that the
    // result finds its handlers and the request carries the configuration.
    interstitial_->load(am::RequestBuilder().build());
}

void AdmobAddInstertialCall::ShowInstersialAdmob() {
    // Asks the ad itself and not isAdmobAddloaded, which can still be true from the ad before.
    // Only a show that really goes ahead is noted.
    if (interstitial_ && interstitial_->isLoaded()) {
        noteShowAsked(*this, Network::AdMob, "interstitial");
        interstitial_->show();
    }
}

void AdmobAddInstertialCall::DestroyInstersialAdmob() {
    if (interstitial_) interstitial_->destroy();
}

}  // namespace ads
