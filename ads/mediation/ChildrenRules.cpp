/*
 * Answers the audience questions of the ads code by joining the header's tables with
 * forChildren(), which is asked afresh on each call, so no answer is kept here.
 */
#include "ads/mediation/ChildrenRules.h"

#include <algorithm>

#include "ads/mediation/AdAudience.h"
#include "ads/mediation/RetryBackOff.h"

namespace ads {

namespace children_rules {

const NetworkRule& ruleOf(Network network) {
    // The search result is dereferenced directly, so every Network value needs its row in
    // kNetworks.
    return *std::find_if(std::begin(kNetworks), std::end(kNetworks),
                         [network](const NetworkRule& r) { return r.network == network; });
}

std::optional<std::string_view> refusalOf(std::string_view type) {
    // Networks match by prefix, so a type named AppLovinBanner is refused; the second table needs
    // the whole name.
    for (const NetworkRule& r : kNetworks)
        if (!r.servesChildren && type.starts_with(r.prefix)) return r.refusal;
    for (const RefusedType& r : kRefusedTypes)
        if (r.type == type) return r.why;
    return std::nullopt;
}

}  // namespace children_rules

bool networkAllowed(const engine::Engine& engine, Network network) {
    return children_rules::ruleOf(network).servesChildren || !forChildren(engine);
}

bool appOpenAdsAllowed(const engine::Engine& engine) {
    return !forChildren(engine);
}

bool pauseInterstitialAllowed(const engine::Engine& engine) {
    return !forChildren(engine);
}

bool gateBeforeLeaving(const engine::Engine& engine) {
    return forChildren(engine);
}

bool tagsRequests(const engine::Engine& engine) {
    return forChildren(engine);
}

float quickReloadDelay(const engine::Engine& engine, int failuresInRow) {
    return forChildren(engine) ? boundedRetryDelay(failuresInRow) : 0.0f;
}

}  // namespace ads
