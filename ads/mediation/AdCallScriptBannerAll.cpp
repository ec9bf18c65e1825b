/*
 * Chooses among the banner adapters below the host by a fixed network order. Showing stops at the
 * first adapter that reports a loaded banner, while hiding goes through all of them. It also
 * checks the placement's settings and gives adapters below it their refresh interval.
 */
#include "ads/mediation/AdCallScriptBannerAll.h"

#include "ads/mediation/AdapterLookup.h"
#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"
#include "scenes/SceneIndex.h"

using ads::AdCallScriptBannerAll;

void AdCallScriptBannerAll::describe(engine::TypeBuilder<AdCallScriptBannerAll>& t) {
    t.field("placement", &AdCallScriptBannerAll::placement,
            "the host's name in the ad report (empty: its object's path)");
    t.op("ShowAllBannerAds", &AdCallScriptBannerAll::ShowAllBannerAds);
    t.op("HideAllBannerAds", &AdCallScriptBannerAll::HideAllBannerAds);
    t.op("OpenrewardedScene", &AdCallScriptBannerAll::OpenrewardedScene);
    t.field("refreshInterval", &AdCallScriptBannerAll::refreshInterval,
            "seconds after which each network's SDK loads its banner again (0: never)");
    describeLoadRetry(t);
    t.check(&AdCallScriptBannerAll::check);
}

namespace ads {

std::optional<std::string> AdCallScriptBannerAll::check() const {
    // Written as a negated comparison because NaN fails every comparison: a plain test for less
    // than 0 would let it through.
    if (!(refreshInterval >= 0))
        return "refreshInterval is " + engine::toText(refreshInterval) +
               ": seconds, so it must be 0 or more";
    return retryError();
}

float bannerRefreshOf(const engine::Component& adapter) {
    const auto* host = adapter.object().findInParents<AdCallScriptBannerAll>();
    return host ? host->refreshInterval : 0;
}

namespace {
constexpr Network kOrder[] = {Network::AdMob, Network::AppLovin, Network::Orvia};
}

void AdCallScriptBannerAll::onFirstFrame() {
    // Only the launch scene shows a banner by itself, with a single try after 4 seconds. If no
    // banner is loaded by then, the next try has to come from another call of ShowAllBannerAds.
    if (engine().scenes().activeBuildIndex() == scenes::kLaunchScene)
        callAfter(4.0, &AdCallScriptBannerAll::ShowAllBannerAds);
}

void AdCallScriptBannerAll::ShowAllBannerAds() {
    // A network without an adapter under the host counts as not loaded.
    for (Network n : kOrder) {
        BannerAdapter* a = adapterInChildren<BannerAdapter>(object(), n);
        if (a && a->bannerLoaded()) {
            a->showBanner();
            return;
        }
    }
}

void AdCallScriptBannerAll::HideAllBannerAds() {
    for (Network n : kOrder) {
        BannerAdapter* a = adapterInChildren<BannerAdapter>(object(), n);
        // No early return here: after several show requests more than one network's banner may be
        // up, so each loaded one is told to hide.
        if (a && a->bannerLoaded()) a->hideBanner();
    }
}

void AdCallScriptBannerAll::OpenrewardedScene() {
    engine().scenes().load(scenes::kRewardsScene);
}

}  // namespace ads
