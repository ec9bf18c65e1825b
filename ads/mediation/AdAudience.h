#pragma once

#include <optional>
#include <string_view>

#include "ads/mediation/AdapterContract.h"
#include "engine/core/Component.h"

namespace engine {
class Engine;
}

namespace ads {

enum class Audience { General, Children };
// "general" or "children", as scene files and the command line name them.
std::optional<Audience> audienceNamed(std::string_view name);

// Who the app is for, on the ad host. With children the kit tags every request (child-directed,
// rated G at most, not personalised), leaves out the networks not allowed for children, shows no
// app-open ads, paces interstitials, bounds quick retries and puts a gate before every way out
// of the app. With general (the default) it does none of that.
class AdAudience : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<AdAudience>& t);
    Audience audience = Audience::General;
    // Interstitial pacing with children, in seconds of the run.
    float firstInterstitialAfter = 60;
    float interstitialEvery = 180;
    float interstitialAfterRewarded = 60;

    // --audience, which overrides every scene's setting for the run; none leaves them be.
    static std::optional<Audience> commandLine;
};

// The audience the ad kit works for: --audience when given, else the setting on the ad host
// (found by name, switched on or not), else general.
Audience audienceOf(const engine::Engine& engine);
inline bool forChildren(const engine::Engine& engine) {
    return audienceOf(engine) == Audience::Children;
}
// The setting on the ad host, for its pacing numbers; null without one.
const AdAudience* adAudienceSetting(const engine::Engine& engine);

}  // namespace ads
