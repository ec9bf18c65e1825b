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

// Who the app is for, on the ad host (the loader refuses it on any other object). With children
// the kit tags every request (child-directed, rated G at most, not personalised), leaves out the
// networks not allowed for children, shows no app-open ads, paces interstitials at least as the
// children's rules do (ChildrenRules.h), bounds quick retries and puts a gate before every way
// out of the app. With general (the default) it does none of that.
class AdAudience : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<AdAudience>& t);
    Audience audience = Audience::General;
};

// The run's own choice (--audience, or the audit's), over every scene's setting; none leaves
// them be. Kept by the run's engine: engine.runState<AudienceChoice>().
struct AudienceChoice {
    std::optional<Audience> audience;
};

// The audience the ad kit works for: the run's choice when it made one, else `setting` (the ad
// host's), else general. The game and the audit both decide it here.
Audience audienceOf(const engine::Engine& engine, const AdAudience* setting);
// The same for a live run, from the setting on the ad host (found by name, switched on or not).
Audience audienceOf(const engine::Engine& engine);
inline bool forChildren(const engine::Engine& engine) {
    return audienceOf(engine) == Audience::Children;
}

}  // namespace ads
