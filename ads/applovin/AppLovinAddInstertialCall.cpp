/*
 * Brings up the AppLovin SDK at the first frame, then loads, shows and reloads one interstitial
 * unit. Start-up is a chain: consent, audience, connection and identifiers are checked, the SDK is
 * initialised, and its initialised event registers the interstitial handlers, starts the first
 * load and has the banner on the same object load too. From there the events drive the work: a
 * finished load raises the flag the mediation reads, a failed one clears it and may schedule a
 * retry, and an ad that was closed or could not be displayed leads to a new load.
 */
#include "ads/applovin/AppLovinAddInstertialCall.h"

#include "ads/applovin/AppLovinAddBannerCall.h"
#include "ads/mediation/AddsIdsAll.h"
#include "ads/mediation/ChildrenRules.h"
#include "ads/mediation/ConsentForm.h"
#include "ads/mediation/KitCounts.h"
#include "ads/mediation/LabelText.h"
#include "ads/mediation/LoadRetry.h"
#include "ads/mediation/MainThreadHandover.h"
#include "ads/mediation/RetryBackOff.h"
#include "ads/mediation/TestModesAllNetworks.h"
#include "engine/core/Engine.h"
#include "engine/gui/Strings.h"
#include "engine/scene_io/Registry.h"
#include "sdk/applovin/Interstitial.h"

using ads::AppLovinAddInstertialCall;

void AppLovinAddInstertialCall::describe(engine::TypeBuilder<AppLovinAddInstertialCall>& t) {
    t.field("isAppLovinAddloaded", &AppLovinAddInstertialCall::isAppLovinAddloaded,
            "an interstitial is loaded (set by the adapter)");
    t.op("InitializeAppLovinInstertial", &AppLovinAddInstertialCall::InitializeAppLovinInstertial);
    t.op("LoadApLovinInterstitial", &AppLovinAddInstertialCall::LoadApLovinInterstitial);
    t.op("ShowApLovinInterstitial", &AppLovinAddInstertialCall::ShowApLovinInterstitial);
}

namespace ads {

namespace al = sdk::applovin;

const std::string* AppLovinAddInstertialCall::interstitialId() const {
    const AddsIdsAll* ids = object().findInParents<AddsIdsAll>();
    return ids ? &ids->id(&AddsIdsAll::AppLovinInstertialID) : nullptr;
}

void AppLovinAddInstertialCall::onFirstFrame() {
    if (holdForConsent(*this)) return;  // no start before consent
    // AppLovin does not serve children: its SDK is not started at all.
    if (!networkAllowed(engine(), Network::AppLovin)) return;
    // Offline, the start ends before anything is registered or initialised, so the interstitial
    // and banner loads that hang on the initialised event do not follow from this call.
    if (!engine().app().internetReachable()) {
        setLabelText(
            engine(), "TextInternetDetail",
            engine::strings(engine()).text("offline.no_connection", "No Internet Connection"));
        return;
    }
    // Without the identifier holder there is no key to start with: the SDK stays off.
    const AddsIdsAll* ids = object().findInParents<AddsIdsAll>();
    if (!ids) return;
    // The handler goes in before initialize, so the event that sets off all the loading finds it
    // in place. The key has to be set before the SDK starts as well.
    initialized_ = al::onSdkInitialized(
        engine(), onMainThread(this, &AppLovinAddInstertialCall::OnAppLovinInitialized));
    al::setSdkKey(engine(), ids->id(&AddsIdsAll::AppLovinSDKKey));  // a secret: never logged
    al::initialize(engine());
}

void AppLovinAddInstertialCall::OnAppLovinInitialized(const al::Configuration&) {
    // The debugger opens only when a TestModesAllNetworks sits on this object or above it and has
    // its flag set; without one the start simply goes on.
    const TestModesAllNetworks* modes = object().findInParents<TestModesAllNetworks>();
    if (modes && modes->ApplovinMediationTest) al::showMediationDebugger(engine());
    InitializeAppLovinInstertial();
    // Looked up on this very object, not among parents or children: a banner adapter placed
    // elsewhere gets no load from here.
    if (auto* banner = object().get<AppLovinAddBannerCall>()) banner->LoadAppLovinBanner();
}

void AppLovinAddInstertialCall::InitializeAppLovinInstertial() {
    using Self = AppLovinAddInstertialCall;
    // The handlers stand before the load below is asked for, so its result reaches them.
    handlers_ = al::addInterstitialHandlers(
        engine(),
        {.onLoaded = onMainThread(this, &Self::OnInterstitialLoadedEvent),
         .onLoadFailed = onMainThread(this, &Self::OnInterstitialLoadFailedEvent),
         .onDisplayed = onMainThread(this, &Self::OnInterstitialDisplayedEvent),
         .onClicked = onMainThread(this, &Self::OnInterstitialClickedEvent),
         .onHidden = onMainThread(this, &Self::OnInterstitialHiddenEvent),
         .onDisplayFailed = onMainThread(this, &Self::OnInterstitialAdFailedToDisplayEvent)});
    LoadApLovinInterstitial();
}

void AppLovinAddInstertialCall::LoadApLovinInterstitial() {
    if (const std::string* id = interstitialId()) al::loadInterstitial(engine(), *id);
}

void AppLovinAddInstertialCall::ShowApLovinInterstitial() {
    // The SDK is asked as well because the loaded flag can be out of date: showing an ad does not
    // clear it, only a failed load does. With the flag up but no ad ready, nothing is shown or
    // noted as asked for, and the load at the end is all that happens.
    if (const std::string* id = interstitialId(); id && al::isInterstitialReady(engine(), *id)) {
        noteShowAsked(*this, Network::AppLovin, "interstitial");
        al::showInterstitial(engine(), *id);
    }
    // Also when nothing was ready: the flag stays up, so the next request comes here again.
    LoadApLovinInterstitial();
}

void AppLovinAddInstertialCall::OnInterstitialLoadedEvent(const std::string&, const al::AdInfo&) {
    isAppLovinAddloaded = true;
    retryAttempt = 0;
}

void AppLovinAddInstertialCall::OnInterstitialLoadFailedEvent(const std::string&,
                                                              const al::ErrorInfo&) {
    isAppLovinAddloaded = false;
    // Raised before use, so a first failure passes 1 and a third in a row passes 3, until a
    // successful load sets it back to 0. The delay worked out for that attempt is only a proposal:
    // retryWait gives the final wait, and an empty one ends the retries.
    ++retryAttempt;
    if (auto wait = retryWait(*this, LoadFormat::Interstitial, retryAttempt,
                              retryDelaySeconds(retryAttempt)))
        callAfter(*wait, &AppLovinAddInstertialCall::LoadApLovinInterstitial);
}

void AppLovinAddInstertialCall::OnInterstitialDisplayedEvent(const std::string&,
                                                             const al::AdInfo&) {}

void AppLovinAddInstertialCall::OnInterstitialClickedEvent(const std::string&, const al::AdInfo&) {}

void AppLovinAddInstertialCall::OnInterstitialHiddenEvent(const std::string& adUnitId,
                                                          const al::AdInfo&) {
    // A shown interstitial is used up, so the next is requested as soon as this one closes, under
    // the unit the event names rather than through another identifier lookup.
    al::loadInterstitial(engine(), adUnitId);
}

void AppLovinAddInstertialCall::OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId,
                                                                     const al::ErrorInfo&,
                                                                     const al::AdInfo&) {
    al::loadInterstitial(engine(), adUnitId);
}

}  // namespace ads
