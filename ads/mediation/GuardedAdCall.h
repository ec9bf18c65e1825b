#pragma once

#include <functional>
#include <string>

namespace engine {
class Component;
class Engine;
}  // namespace engine

namespace ads {

// The one way game components reach the ad host: find "AdCallScriptPrefab" (switched-on objects
// only), and when connected call the operation on its mediation component; when not connected
// log "Put your functionality here". A host without that component is skipped.
void guardedShowAllBannerAds(engine::Engine& engine);
void guardedHideAllBannerAds(engine::Engine& engine);
void guardedShowAllInterstitialAds(engine::Engine& engine);
// The pause menu's ask for an interstitial: none with the children's audience (a full-screen ad
// when a child pauses is an unexpected interruption), else the guarded call above.
void guardedPauseInterstitial(engine::Engine& engine);
// The menu's Privacy button: where the region needs consent, the consent form's choices (the
// second layer with the stored answer, or the US opt-out) open and this returns true; elsewhere,
// and for children, false, and the game shows its own privacy screen.
bool guardedOpenPrivacyChoices(engine::Engine& engine);
// A way out of the app (a store page, a link): with the children's audience only past the
// parental gate (ads/mediation/ParentalGate.h), else at once; `leave` runs while `asker` lives.
void guardedLeaveApp(engine::Component& asker, const std::string& what,
                     std::function<void()> leave);

inline constexpr const char* kAdHostName = "AdCallScriptPrefab";

}  // namespace ads
