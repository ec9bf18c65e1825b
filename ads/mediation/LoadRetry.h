#pragma once

#include <optional>
#include <string>

#include "engine/scene_io/Registry.h"

namespace engine {
class Component;
class Engine;
}  // namespace engine

namespace ads {

// How a placement retries its networks' failed loads, as fields of its host (the banner, the
// interstitial or a rewarded host). Off, the default, each network does as it always did.
// On, every network of the format retries with a bounded exponential back-off: firstDelay,
// twice that, ... at most maxDelay, each spread by up to ±jitter of itself, giving up after
// maxAttempts failures in a row (0: never).
struct LoadRetrySettings {
    bool retryLoads = false;
    float retryFirstDelay = 2;
    float retryMaxDelay = 64;
    int retryMaxAttempts = 0;
    float retryJitter = 0;

    // Negative or NaN values, and a jitter above 1, are refused.
    std::optional<std::string> retryError() const;
};

template <class C>
void describeLoadRetry(engine::TypeBuilder<C>& t) {
    t.field("retryLoads", static_cast<bool C::*>(&LoadRetrySettings::retryLoads),
            "retry every network's failed loads with the back-off below (off: each network as "
            "its SDK does)");
    t.field("retryFirstDelay", static_cast<float C::*>(&LoadRetrySettings::retryFirstDelay),
            "seconds before the first retry; each further one waits twice as long");
    t.field("retryMaxDelay", static_cast<float C::*>(&LoadRetrySettings::retryMaxDelay),
            "seconds a retry waits at most");
    t.field("retryMaxAttempts", static_cast<int C::*>(&LoadRetrySettings::retryMaxAttempts),
            "failures in a row after which retries stop until the next load (0: never)");
    t.field("retryJitter", static_cast<float C::*>(&LoadRetrySettings::retryJitter),
            "each wait spread by up to this fraction of itself either way (0 to 1)");
}

enum class LoadFormat { Banner, Interstitial, Rewarded };

// The settings of the placement the adapter loads `format` for: the nearest host of that format
// at or above its object; null without one or when it leaves retries to the networks.
const LoadRetrySettings* retrySettingsOf(const engine::Component& adapter, LoadFormat format);

// Seconds before the retry that follows `failuresInRow` failures, or none when the settings give
// up. With children never quicker than the quick-retry limit allows (ChildrenRules.h). The
// jitter comes from a random stream of the run's own, so the game's draws do not move.
std::optional<float> retryDelay(engine::Engine& engine, const LoadRetrySettings& settings,
                                int failuresInRow);

// The wait before an adapter's retry after `failuresInRow` failures of `format`: its placement's
// when that asks for retries, else `network`'s own (none: no retry).
std::optional<float> retryWait(engine::Component& adapter, LoadFormat format, int failuresInRow,
                               std::optional<float> network);

}  // namespace ads
