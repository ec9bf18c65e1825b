/*
 * Decides whether an interstitial may be shown now and which network shows it. A request first
 * passes the pacing rules: start delay, interval, time since a rewarded ad, caps per run and per
 * hour. If one refuses, the reason is logged and counted; otherwise a random draw picks a network
 * order and the first adapter reporting a loaded ad gets the call. Some of the pacing state
 * belongs to the placement and some to the whole run, where the rewarded adapter adds its closing
 * times. Two further methods load a scene, with or without the loading panel.
 */
#include "ads/mediation/AdCallScriptsInterstitialAll.h"

#include <algorithm>

#include "ads/mediation/AdAudience.h"
#include "ads/mediation/AdapterLookup.h"
#include "ads/mediation/AddsIdsAll.h"
#include "ads/mediation/ChildrenRules.h"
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
    t.field("firstShowDelay", &AdCallScriptsInterstitialAll::firstShowDelay,
            "seconds from the start of a run before this placement's first interstitial (0: none)");
    t.field("minimumInterval", &AdCallScriptsInterstitialAll::minimumInterval,
            "seconds at least between two of this placement's interstitials (0: none)");
    t.field("intervalAfterRewarded", &AdCallScriptsInterstitialAll::intervalAfterRewarded,
            "seconds after a rewarded ad closes before this placement's interstitial (0: none)");
    t.field("capPerRun", &AdCallScriptsInterstitialAll::capPerRun,
            "interstitials this placement shows at most in a run (0: no cap)");
    t.field("capPerHour", &AdCallScriptsInterstitialAll::capPerHour,
            "interstitials this placement shows at most in any hour (0: no cap)");
    describeLoadRetry(t);
    t.check(&AdCallScriptsInterstitialAll::check);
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

std::optional<std::string> AdCallScriptsInterstitialAll::check() const {
    for (const auto& [name, seconds] : {std::pair{"firstShowDelay", firstShowDelay},
                                        {"minimumInterval", minimumInterval},
                                        {"intervalAfterRewarded", intervalAfterRewarded}})
        if (!(seconds >= 0))  // NaN too
            return std::string(name) + " is " + engine::toText(seconds) +
                   ": seconds of the run, so it must be 0 or more";
    // Only negative caps are refused; 0 is a valid value and switches the cap off in
    // pacingRefusal.
    for (const auto& [name, cap] : {std::pair{"capPerRun", capPerRun}, {"capPerHour", capPerHour}})
        if (cap < 0)
            return std::string(name) + " is " + std::to_string(cap) +
                   ": a number of interstitials (0: no cap), so it must be 0 or more";
    return retryError();
}

// Returns the reason of the first rule that refuses, or nullopt when the show may go ahead.
// Nothing is recorded as shown here; the one change it makes is to drop expired entries from the
// hourly list.
std::optional<std::string> AdCallScriptsInterstitialAll::pacingRefusal() {
    namespace rules = children_rules;
    // For children each wait is the longer of the placement's own setting and the children's rule,
    // so a scene can lengthen the waits but not shorten them. The caps further down are the
    // placement's own for both audiences.
    const bool children = forChildren(engine());
    const InterstitialRun& run = engine().runState<InterstitialRun>();
    const double now = engine().time().unscaledTime();
    // Cuts off the fraction for the message only; the rules compare the exact times. An interval
    // of 29.9 s reads as 29.
    auto seconds = [](double s) { return std::to_string(static_cast<long>(s)); };
    // With children the floor counts the shows of every placement.
    const float first =
        children ? std::max(firstShowDelay, rules::kFirstInterstitialAfter) : firstShowDelay;
    const float every =
        children ? std::max(minimumInterval, rules::kInterstitialEvery) : minimumInterval;
    const float afterRewarded =
        children ? std::max(intervalAfterRewarded, rules::kInterstitialAfterRewarded)
                 : intervalAfterRewarded;
    const std::optional<double>& last = children ? run.lastShownAt : lastShownAt_;
    if (now < first) return "none in the first " + seconds(first) + " s of a run";
    // With an interval of 60 and the last show at 100, a request at 130 is refused as 30 s old,
    // while one at 160 passes because exactly 60 is no longer less. Before any show there is no
    // time to compare, so the rule does not apply.
    if (last && now - *last < every)
        return "one was shown " + seconds(now - *last) + " s ago, at most one per " +
               seconds(every) + " s";
    // The closing time is kept for the run, so a rewarded ad closed anywhere holds back every
    // placement, each for its own number of seconds.
    if (run.rewardedClosedAt && now - *run.rewardedClosedAt < afterRewarded)
        return "a rewarded ad closed " + seconds(now - *run.rewardedClosedAt) +
               " s ago, none within " + seconds(afterRewarded) + " s after one";
    if (capPerRun > 0 && shownThisRun_ >= capPerRun)
        return std::to_string(shownThisRun_) + " shown this run, at most " +
               std::to_string(capPerRun) + " per run";
    if (capPerHour > 0) {
        // Times are appended in order, so the oldest is at the front and dropping can stop at the
        // first one younger than an hour. With a cap of 2 and shows at 100 and 1000, a request at
        // 3000 is refused; at 3700 the first is 3600 s old and dropped, leaving one, and the
        // request passes.
        while (!shownInHour_.empty() && now - shownInHour_.front() >= 3600)
            shownInHour_.pop_front();
        if (shownInHour_.size() >= std::size_t(capPerHour))
            return std::to_string(shownInHour_.size()) + " shown in the last hour, at most " +
                   std::to_string(capPerHour) + " per hour";
    }
    return std::nullopt;
}

void noteRewardedAdClosed(engine::Engine& engine) {
    engine.runState<InterstitialRun>().rewardedClosedAt = engine.time().unscaledTime();
}

void AdCallScriptsInterstitialAll::ShowAllInterstitialAds() {
    // A refused request ends before the draw and the bookkeeping below, so asking too early does
    // not push the next permitted show further away.
    if (auto refusal = pacingRefusal()) {
        engine().log().line(std::string(forChildren(engine())
                                            ? "Interstitial held back for children: "
                                            : "Interstitial held back: ") +
                            *refusal);
        KitCounts& counts = engine().runState<KitCounts>();
        ++counts.interstitialsPaced;
        ++counts.pacedByPlacement[placementOf(*this)];
        return;
    }
    const AddsIdsAll* ids = object().get<AddsIdsAll>();
    // Read from this object alone; without an identifier holder the row for other stores is used.
    const bool amazon = ids && ids->isAmazon;
    // The draw indexes a row of two orders, so it has to be 0 or 1. With isAmazon set and a draw
    // of 1 the order is AppLovin, AdMob, Orvia.
    const int draw = engine().random().range(0, 2);
    // The first loaded flag wins and ends the request, whatever its adapter then finds. A
    // network without an adapter under the host counts as not loaded.
    for (Network n : kOrders[amazon][draw]) {
        InterstitialAdapter* a = adapterInChildren<InterstitialAdapter>(object(), n);
        if (a && a->interstitialLoaded()) {
            const double now = engine().time().unscaledTime();
            // Both times are set together: the placement's own for the general rules, the run's
            // for the children's. This happens before the adapter is called, so the request counts
            // towards interval and caps whatever the adapter does with it.
            lastShownAt_ = engine().runState<InterstitialRun>().lastShownAt = now;
            ++shownThisRun_;
            // Kept only under an hourly cap, because old entries are removed only while one is
            // set; otherwise the list would grow for the whole run.
            if (capPerHour > 0) shownInHour_.push_back(now);
            a->showInterstitial();
            return;
        }
    }
}

void AdCallScriptsInterstitialAll::OpenNextSceneAsync(const std::string& LevelName) {
    engine::Object* panel = loadingBarPanel.get();
    // Without a panel the scene is not loaded either: loading runs through the panel.
    if (!panel) return;
    // Switched on first, so the panel is active when it is asked to load the level.
    panel->setSwitchedOn(true);
    // The loading panel is the game's: the ad kit knows it only as the engine's loading panel. A
    // panel object without one starts nothing.
    if (auto* loading = panel->get<engine::LoadingPanel>()) loading->loadWithPanel(LevelName);
}

void AdCallScriptsInterstitialAll::openNextSceneNormal(const std::string& levelname) {
    // Loads the scene directly, with no panel and no interstitial involved.
    engine().scenes().load(levelname);
}

}  // namespace ads
