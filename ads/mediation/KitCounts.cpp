/*
 * Keeps the kit's own counts and works out which placement an adapter's show belongs to.
 * noteShowAsked names the placement through placementOf and appends to the list in kitCounts.
 */
#include "ads/mediation/KitCounts.h"

#include "ads/mediation/AdCallScriptBannerAll.h"
#include "ads/mediation/AdCallScriptsInterstitialAll.h"
#include "ads/mediation/RewardedAdCallScriptAll.h"
#include "engine/core/Engine.h"

namespace ads {

KitCounts& kitCounts() {
    static KitCounts counts;
    return counts;
}

std::string placementOf(const engine::Component& adapter) {
    for (const engine::Object* o = &adapter.object(); o; o = o->parent()) {
        const auto* rewarded = o->get<RewardedAdCallScriptAll>();
        const auto* banners = o->get<AdCallScriptBannerAll>();
        const auto* interstitials = o->get<AdCallScriptsInterstitialAll>();
        // The first object up the tree with a host component settles the answer: if its names are
        // all empty, its path is returned and hosts further up are not tried.
        if (!rewarded && !banners && !interstitials) continue;
        for (const std::string* name :
             {rewarded ? &rewarded->placement : nullptr, banners ? &banners->placement : nullptr,
              interstitials ? &interstitials->placement : nullptr})
            if (name && !name->empty()) return *name;
        return o->path();
    }
    return adapter.object().path();
}

void noteShowAsked(const engine::Component& adapter, Network network, const char* format) {
    auto& asked = kitCounts().showsAsked;
    // Dropping the oldest entry before adding keeps the list within kMaxShowsAsked.
    if (asked.size() >= kMaxShowsAsked) asked.erase(asked.begin());
    asked.push_back(
        {adapter.engine().time().unscaledTime(), network, format, placementOf(adapter)});
}

}  // namespace ads
