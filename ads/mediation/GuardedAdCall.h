#pragma once

namespace engine {
class Engine;
}

namespace ads {

// The one way game components reach the ad host: find "AdCallScriptPrefab" (switched-on objects
// only), and when connected call the operation on its mediation component; when not connected
// log "Put your functionality here". A host without that component is skipped.
void guardedShowAllBannerAds(engine::Engine& engine);
void guardedHideAllBannerAds(engine::Engine& engine);
void guardedShowAllInterstitialAds(engine::Engine& engine);

inline constexpr const char* kAdHostName = "AdCallScriptPrefab";

}  // namespace ads
