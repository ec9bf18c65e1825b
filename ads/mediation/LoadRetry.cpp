/*
 * Works out how long an adapter waits before it loads again after failures in a row. retryWait
 * looks up the placement's settings through retrySettingsOf; without them the network's own wait
 * goes back unchanged, otherwise retryDelay computes a capped, doubling wait. Jitter draws from
 * one random stream kept in the run state, so all placements of a run share it.
 */
#include "ads/mediation/LoadRetry.h"

#include <algorithm>
#include <cmath>

#include "ads/mediation/AdCallScriptBannerAll.h"
#include "ads/mediation/AdCallScriptsInterstitialAll.h"
#include "ads/mediation/ChildrenRules.h"
#include "ads/mediation/RewardedAdCallScriptAll.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace ads {

namespace {
// The retries' own random stream, for one run.
struct RetryJitter {
    std::optional<engine::Random> random;
};
}  // namespace

std::optional<std::string> LoadRetrySettings::retryError() const {
    // The test is !(seconds >= 0) rather than seconds < 0 because comparisons with NaN are false,
    // so NaN is refused too.
    for (const auto& [name, seconds] :
         {std::pair{"retryFirstDelay", retryFirstDelay}, {"retryMaxDelay", retryMaxDelay}})
        if (!(seconds >= 0))
            return std::string(name) + " is " + engine::toText(seconds) +
                   ": seconds, so it must "
                   "be 0 or more";
    if (retryMaxAttempts < 0)
        return "retryMaxAttempts is " + std::to_string(retryMaxAttempts) +
               ": a number of failures (0: no limit), so it must be 0 or more";
    if (!(retryJitter >= 0 && retryJitter <= 1))
        return "retryJitter is " + engine::toText(retryJitter) + ": a fraction from 0 to 1";
    return std::nullopt;
}

const LoadRetrySettings* retrySettingsOf(const engine::Component& adapter, LoadFormat format) {
    const LoadRetrySettings* settings = nullptr;
    switch (format) {
        case LoadFormat::Banner:
            settings = adapter.object().findInParents<AdCallScriptBannerAll>();
            break;
        case LoadFormat::Interstitial:
            settings = adapter.object().findInParents<AdCallScriptsInterstitialAll>();
            break;
        case LoadFormat::Rewarded:
            settings = adapter.object().findInParents<RewardedAdCallScriptAll>();
            break;
    }
    return settings && settings->retryLoads ? settings : nullptr;
}

std::optional<float> retryDelay(engine::Engine& engine, const LoadRetrySettings& settings,
                                int failuresInRow) {
    // With a limit of 3, failures 1 to 3 still get a wait and the 4th returns none.
    if (settings.retryMaxAttempts > 0 && failuresInRow > settings.retryMaxAttempts)
        return std::nullopt;
    // With a first delay of 2, failures 1, 2 and 3 give 2, 4 and 8, and the 6th gives 64. Stopping
    // the exponent at 62 keeps the power finite; an infinite one times a first delay of 0 would be
    // NaN.
    const double doubled =
        double(settings.retryFirstDelay) * std::pow(2.0, std::min(failuresInRow - 1, 62));
    double wait = std::min(doubled, double(settings.retryMaxDelay));
    if (settings.retryJitter > 0) {
        auto& jitter = engine.runState<RetryJitter>().random;
        if (!jitter) jitter.emplace(engine.seed() ^ 0x9e3779b97f4a7c15u);
        // The spread comes after the cap, so a wait of 64 with a jitter of 0.25 lands between 48
        // and 80.
        wait *= 1 + settings.retryJitter * jitter->range(-1.0f, 1.0f);
    }
    // Applied last, so jitter cannot bring the wait below the quick-reload delay.
    return std::max(float(wait), quickReloadDelay(engine, failuresInRow));
}

std::optional<float> retryWait(engine::Component& adapter, LoadFormat format, int failuresInRow,
                               std::optional<float> network) {
    const LoadRetrySettings* settings = retrySettingsOf(adapter, format);
    return settings ? retryDelay(adapter.engine(), *settings, failuresInRow) : network;
}

}  // namespace ads
