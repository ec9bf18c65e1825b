/*
 * Forwards what game code asks of ads to the ad host, the consent form or the parental gate, so
 * that callers need none of those types. The show and hide calls share guardedCall, which checks
 * for the host, then the connection, then the component.
 */
#include "ads/mediation/GuardedAdCall.h"

#include "ads/mediation/AdCallScriptBannerAll.h"
#include "ads/mediation/AdCallScriptsInterstitialAll.h"
#include "ads/mediation/ChildrenRules.h"
#include "ads/mediation/ConsentForm.h"
#include "ads/mediation/ParentalGate.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"

namespace ads {

namespace {
// C is deduced from the method pointer, so the operation passed in also picks the component to
// look up.
template <class C>
void guardedCall(engine::Engine& engine, void (C::*operation)()) {
    engine::Object* host = engine.find(kAdHostName);
    // Without a host nothing is logged, even when offline.
    if (!host) return;
    if (!engine.app().internetReachable()) {
        engine.log().line("Put your functionality here");
        return;
    }
    if (C* c = host->get<C>()) (c->*operation)();
}
}  // namespace

void guardedShowAllBannerAds(engine::Engine& engine) {
    guardedCall(engine, &AdCallScriptBannerAll::ShowAllBannerAds);
}

void guardedHideAllBannerAds(engine::Engine& engine) {
    guardedCall(engine, &AdCallScriptBannerAll::HideAllBannerAds);
}

void guardedShowAllInterstitialAds(engine::Engine& engine) {
    guardedCall(engine, &AdCallScriptsInterstitialAll::ShowAllInterstitialAds);
}

void guardedPauseInterstitial(engine::Engine& engine) {
    if (pauseInterstitialAllowed(engine)) guardedShowAllInterstitialAds(engine);
}

// Skips guardedCall, so no connection is asked for here.
bool guardedOpenPrivacyChoices(engine::Engine& engine) {
    ConsentForm* form = consentForm(engine);
    return form && form->openChoices();
}

void guardedLeaveApp(engine::Component& asker, const std::string& what,
                     std::function<void()> leave) {
    leaveApp(asker, what, std::move(leave));
}

}  // namespace ads
