/*
 * Decides whether the ad kit works for a general or a children's audience. A choice made for the
 * run wins over the setting on the ad host, and with neither the answer is general.
 */
#include "ads/mediation/AdAudience.h"

#include "ads/mediation/GuardedAdCall.h"
#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"

using ads::AdAudience;

void AdAudience::describe(engine::TypeBuilder<AdAudience>& t) {
    t.field("audience", &AdAudience::audience, {"general", "children"},
            "who the app is for: children turns on the children's rules (docs/ads.md)");
    t.onlyOn(std::string(ads::kAdHostName),
             std::string("belongs on the ad host \"") + std::string(ads::kAdHostName) +
                 "\", the only place the game reads it: move it there");
}

namespace ads {

std::optional<Audience> audienceNamed(std::string_view name) {
    // Names must match exactly, capitals included; anything else gives nullopt, leaving the caller
    // to handle an unknown name.
    if (name == "general") return Audience::General;
    if (name == "children") return Audience::Children;
    return std::nullopt;
}

Audience audienceOf(const engine::Engine& engine, const AdAudience* setting) {
    // With the run set to general and the host to children, the answer is general.
    if (const auto& chosen = engine.runState<AudienceChoice>().audience) return *chosen;
    return setting ? setting->audience : Audience::General;
}

Audience audienceOf(const engine::Engine& engine) {
    // Also while the gate keeps the host switched off: who the app is for does not change.
    const engine::Object* host = engine.findAny(kAdHostName);
    return audienceOf(engine, host ? host->get<AdAudience>() : nullptr);
}

}  // namespace ads
