/*
 * Pays out a granted reward once and reports it on a status label. creditReward spends the ticket,
 * writes the status, and only then looks for the settings and the stored key, so the text appears
 * even when no amount is added. The one-button flag in RewardedRun decides which label is written
 * and, for AppLovin, the wording.
 */
#include "ads/mediation/RewardCredit.h"

#include "ads/mediation/KitCounts.h"
#include "ads/mediation/LabelText.h"
#include "ads/mediation/RewardedAddsSettings.h"
#include "engine/core/Engine.h"
#include "engine/store/Store.h"

namespace ads {

namespace {
const char* ownStatusLabel(Network network) {
    switch (network) {
        case Network::AdMob:
            return "StatusAdmob";
        case Network::AppLovin:
            return "StatusAppLovin";
        case Network::Orvia:
            return "StatusOrvia";
    }
    return "";
}
}  // namespace

const char* rewardGrantedText(const engine::Engine& engine, Network network) {
    if (network == Network::AppLovin &&
        engine.runState<RewardedRun>().isRewardedAdsOneButtonClickStatic)
        return reward_status::kAppLovinRewardedOneButton;
    return reward_status::kRewarded;
}

void writeRewardStatus(engine::Engine& engine, Network network, std::string_view text) {
    const char* name = engine.runState<RewardedRun>().isRewardedAdsOneButtonClickStatic
                           ? "StatusRewardOneClick"
                           : ownStatusLabel(network);
    setLabelText(engine, name, text);
}

void creditReward(engine::Component& adapter, Network network, const RewardTicket& ticket,
                  std::string_view statusText) {
    // The ticket stays spent even if a check below returns early, so a repeated event cannot
    // credit later.
    if (!ticket.spend()) return;
    writeRewardStatus(adapter.engine(), network, statusText);
    RewardedAddsSettings* settings = adapter.object().get<RewardedAddsSettings>();
    if (!settings) return;
    engine::Store& store = adapter.engine().store();
    // The key has to be in the store already; it is not created here, and without it the counts
    // stay unchanged too.
    if (!store.hasKey(settings->DB_Key)) return;
    if (settings->IsRewardedValueInt)
        store.addInt(settings->DB_Key, settings->RewardedValueInt);
    else
        store.setFloat(settings->DB_Key,
                       store.getFloat(settings->DB_Key) + settings->RewardedValueFloat);
    store.save();
    // Counted only after both checks above, so these totals leave out rewards that were announced
    // but not credited.
    KitCounts& counts = adapter.engine().runState<KitCounts>();
    ++counts.rewardsCredited[network];
    ++counts.creditedByPlacement[{placementOf(adapter), network}];
    settings->UpdateCoins();
}

}  // namespace ads
