#include "ads/mediation/AdCallScriptsInterstitialAll.h"

#include "ads/mediation/AdAudience.h"
#include "ads/mediation/AdapterLookup.h"
#include "ads/mediation/AddsIdsAll.h"
#include "ads/mediation/GuardedAdCall.h"
#include "ads/mediation/KitCounts.h"
#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"

using ads::AdCallScriptsInterstitialAll;

void AdCallScriptsInterstitialAll::describe(engine::TypeBuilder<AdCallScriptsInterstitialAll>& t) {
    t.field("loadingBarPanel", &AdCallScriptsInterstitialAll::loadingBarPanel,
            "the loading panel started after an interstitial");
    t.field("CallingCode", &AdCallScriptsInterstitialAll::CallingCode,
            "a note for whoever sets up the scene; nothing reads it");
    t.field("YourNotes", &AdCallScriptsInterstitialAll::YourNotes,
            "a note for whoever sets up the scene; nothing reads it");
    t.field("placement", &AdCallScriptsInterstitialAll::placement,
            "the host's name in the ad report (empty: its object's path)");
    t.op("ShowAllInterstitialAds", &AdCallScriptsInterstitialAll::ShowAllInterstitialAds);
    t.op("OpenNextSceneAsync", &AdCallScriptsInterstitialAll::OpenNextSceneAsync);
    t.op("openNextSceneNormal", &AdCallScriptsInterstitialAll::openNextSceneNormal);
}

namespace ads {

namespace {
// [isAmazon][draw] -> networks in the order they are tried.
constexpr Network kOrders[2][2][3] = {
    {{Network::Orvia, Network::AdMob, Network::AppLovin},
     {Network::AdMob, Network::Orvia, Network::AppLovin}},
    {{Network::AdMob, Network::AppLovin, Network::Orvia},
     {Network::AppLovin, Network::AdMob, Network::Orvia}},
};
}  // namespace

std::optional<std::string> AdCallScriptsInterstitialAll::pacingRefusal() const {
    const AdAudience* setting = adAudienceSetting(engine());
    const AdAudience defaults;
    const AdAudience& pacing = setting ? *setting : defaults;
    const double now = engine().time().unscaledTime();
    auto seconds = [](double s) { return std::to_string(static_cast<long>(s)); };
    if (now < pacing.firstInterstitialAfter)
        return "none in the first " + seconds(pacing.firstInterstitialAfter) + " s of a run";
    if (lastShownAt_ && now - *lastShownAt_ < pacing.interstitialEvery)
        return "one was shown " + seconds(now - *lastShownAt_) + " s ago, at most one per " +
               seconds(pacing.interstitialEvery) + " s";
    if (rewardedClosedAt_ && now - *rewardedClosedAt_ < pacing.interstitialAfterRewarded)
        return "a rewarded ad closed " + seconds(now - *rewardedClosedAt_) +
               " s ago, none within " + seconds(pacing.interstitialAfterRewarded) + " s after one";
    return std::nullopt;
}

void AdCallScriptsInterstitialAll::rewardedAdClosed() {
    rewardedClosedAt_ = engine().time().unscaledTime();
}

void noteRewardedAdClosed(engine::Engine& engine) {
    if (engine::Object* host = engine.findAny(kAdHostName))
        if (auto* mediation = host->get<AdCallScriptsInterstitialAll>())
            mediation->rewardedAdClosed();
}

void AdCallScriptsInterstitialAll::ShowAllInterstitialAds() {
    if (forChildren(engine())) {
        if (auto refusal = pacingRefusal()) {
            engine().log().line("Interstitial held back for children: " + *refusal);
            ++kitCounts().interstitialsPaced;
            return;
        }
    }
    const AddsIdsAll* ids = object().get<AddsIdsAll>();
    const bool amazon = ids && ids->isAmazon;
    const int draw = engine().random().range(0, 2);
    // The first loaded flag wins and ends the request, whatever its adapter then finds. A
    // network without an adapter under the host counts as not loaded.
    for (Network n : kOrders[amazon][draw]) {
        InterstitialAdapter* a = adapterInChildren<InterstitialAdapter>(object(), n);
        if (a && a->interstitialLoaded()) {
            lastShownAt_ = engine().time().unscaledTime();
            a->showInterstitial();
            return;
        }
    }
}

void AdCallScriptsInterstitialAll::OpenNextSceneAsync(const std::string& LevelName) {
    engine::Object* panel = loadingBarPanel.get();
    if (!panel) return;
    panel->setSwitchedOn(true);
    // The loading panel is the game's: the ad kit knows it only as the engine's loading panel. A
    // panel object without one starts nothing.
    if (auto* loading = panel->get<engine::LoadingPanel>()) loading->loadWithPanel(LevelName);
}

void AdCallScriptsInterstitialAll::openNextSceneNormal(const std::string& levelname) {
    engine().scenes().load(levelname);
}

}  // namespace ads
