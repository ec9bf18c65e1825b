#include "ads/mediation/RewardedAdCallScriptAll.h"

#include <algorithm>
#include <iterator>

#include "ads/mediation/AdapterLookup.h"
#include "ads/mediation/RewardedAddsSettings.h"
#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"

using ads::RewardedAdCallScriptAll;

void RewardedAdCallScriptAll::describe(engine::TypeBuilder<RewardedAdCallScriptAll>& t) {
    t.field("CallingCodeOnOneButton", &RewardedAdCallScriptAll::CallingCodeOnOneButton,
            "a note for whoever sets up the scene; nothing reads it");
    t.field("ReadThis", &RewardedAdCallScriptAll::ReadThis,
            "a note for whoever sets up the scene; nothing reads it");
    t.field("CallingCodeSperately", &RewardedAdCallScriptAll::CallingCodeSperately,
            "a note for whoever sets up the scene; nothing reads it");
    t.field("placement", &RewardedAdCallScriptAll::placement,
            "the placement's name in the ad report (empty: its object's path)");
    t.notes(&RewardedAdCallScriptAll::notes);
    describeLoadRetry(t);
    t.check(&RewardedAdCallScriptAll::check);
    t.op("ShowAllRewardedAdsRespectively",
         &RewardedAdCallScriptAll::ShowAllRewardedAdsRespectively);
    t.op("OrviaRewardedAddShow", &RewardedAdCallScriptAll::OrviaRewardedAddShow);
    t.op("AppLovinRewardedAddShow", &RewardedAdCallScriptAll::AppLovinRewardedAddShow);
    t.placeholderOp("ChartBoostRewardedAddShow",
                    &RewardedAdCallScriptAll::ChartBoostRewardedAddShow);
    t.placeholderOp("AdColonyRewardedAddShow", &RewardedAdCallScriptAll::AdColonyRewardedAddShow);
}

namespace ads {

namespace {
constexpr Network kPresenceOrder[] = {Network::Orvia, Network::AdMob, Network::AppLovin};

void showIfPresent(const engine::Object& host, Network network) {
    if (RewardedAdapter* a = adapterOn<RewardedAdapter>(host, network)) showRewardedFrom(*a, host);
}
}  // namespace

void showRewardedFrom(RewardedAdapter& first, const engine::Object& host) {
    for (RewardedAdapter* a = &first; a;) {
        if (a->rewardedReady()) {
            a->showRewarded();
            return;
        }
        if (!a->passOnUnready() ||
            !host.engine().runState<RewardedRun>().isRewardedAdsOneButtonClickStatic)
            return;
        const Network* next =
            std::find(std::begin(kPresenceOrder), std::end(kPresenceOrder), a->network()) + 1;
        if (next == std::end(kPresenceOrder)) return;
        a = adapterOn<RewardedAdapter>(host, *next);
    }
}

std::vector<std::string> RewardedAdCallScriptAll::notes() const {
    for (Network n : kPresenceOrder)
        if (detail::adapterHere<RewardedAdapter>(object(), n)) return {};
    return {"no rewarded adapter on this object: its buttons would show nothing"};
}

void RewardedAdCallScriptAll::ShowAllRewardedAdsRespectively() {
    // By presence only, never by readiness.
    for (Network n : kPresenceOrder) {
        if (RewardedAdapter* a = adapterOn<RewardedAdapter>(object(), n)) {
            showRewardedFrom(*a, object());
            return;
        }
    }
    engine().log().line("No Add Call Implemented. Put your functionality here");
}

void RewardedAdCallScriptAll::OrviaRewardedAddShow() {
    showIfPresent(object(), Network::Orvia);
}

void RewardedAdCallScriptAll::AppLovinRewardedAddShow() {
    showIfPresent(object(), Network::AppLovin);
}

void RewardedAdCallScriptAll::ChartBoostRewardedAddShow() {}

void RewardedAdCallScriptAll::AdColonyRewardedAddShow() {}

}  // namespace ads
