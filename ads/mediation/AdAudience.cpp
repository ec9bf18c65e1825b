#include "ads/mediation/AdAudience.h"

#include "ads/mediation/GuardedAdCall.h"
#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"

using ads::AdAudience;

void AdAudience::describe(engine::TypeBuilder<AdAudience>& t) {
    t.field("audience", &AdAudience::audience, {"general", "children"},
            "who the app is for: children turns on the children's rules (docs/ads.md)");
    t.field("firstInterstitialAfter", &AdAudience::firstInterstitialAfter,
            "children: seconds from the start of a run before the first interstitial");
    t.field("interstitialEvery", &AdAudience::interstitialEvery,
            "children: seconds at least between two interstitials");
    t.field("interstitialAfterRewarded", &AdAudience::interstitialAfterRewarded,
            "children: seconds after a rewarded ad closes before an interstitial");
}

namespace ads {

std::optional<Audience> AdAudience::commandLine;

std::optional<Audience> audienceNamed(std::string_view name) {
    if (name == "general") return Audience::General;
    if (name == "children") return Audience::Children;
    return std::nullopt;
}

const AdAudience* adAudienceSetting(const engine::Engine& engine) {
    // Also while the gate keeps the host switched off: who the app is for does not change.
    const engine::Object* host = engine.findAny(kAdHostName);
    return host ? host->get<AdAudience>() : nullptr;
}

Audience audienceOf(const engine::Engine& engine) {
    if (AdAudience::commandLine) return *AdAudience::commandLine;
    const AdAudience* setting = adAudienceSetting(engine);
    return setting ? setting->audience : Audience::General;
}

bool networkAllowed(const engine::Engine& engine, Network network) {
    return network != Network::AppLovin || !forChildren(engine);
}

}  // namespace ads
