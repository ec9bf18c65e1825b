/*
 * Supplies Orvia's rewarded ad and turns a finished view into a credit. The first frame or a
 * preload copies the placement and asks for an ad, and a matching adLoaded raises the flag
 * rewardedReady() reports. A button's request goes through showRewardedFrom, which picks the
 * adapter whose showRewarded runs. showComplete then credits or reports a skip, using the ticket
 * issued for that show.
 */
#include "ads/orvia/OrviaRewardedAdScript.h"

#include <utility>

#include "ads/mediation/AdCallScriptsInterstitialAll.h"
#include "ads/mediation/AddsIdsAll.h"
#include "ads/mediation/ChildrenRules.h"
#include "ads/mediation/ConsentForm.h"
#include "ads/mediation/GuardedAdCall.h"
#include "ads/mediation/KitCounts.h"
#include "ads/mediation/LoadRetry.h"
#include "ads/mediation/RewardCredit.h"
#include "ads/mediation/RewardedAdCallScriptAll.h"
#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"

using ads::OrviaRewardedAdScript;

void OrviaRewardedAdScript::describe(engine::TypeBuilder<OrviaRewardedAdScript>& t) {
    t.op("LoadRewardedAdOrvia", &OrviaRewardedAdScript::LoadRewardedAdOrvia);
    t.op("ShowRewardedAdOrvia", &OrviaRewardedAdScript::ShowRewardedAdOrvia);
}

namespace ads {

namespace ov = sdk::orvia;

void OrviaRewardedAdScript::onFirstFrame() {
    // The order matters: while consent holds the start back, started_ stays false and a later call
    // can still start. After that, exchange returns false once and true from then on, so a preload
    // followed by the first frame loads once.
    if (holdForConsent(*this) || std::exchange(started_, true)) return;  // consent first, once
    // Without a host the placement stays unset, and no loaded call can ever match it.
    if (engine::Object* host = engine().find(kAdHostName))
        if (const auto* ids = host->get<AddsIdsAll>())
            OrviaRewardedPlacementID = ids->id(&AddsIdsAll::OrviaRewardedPlacementID);
    LoadRewardedAdOrvia();
}

void OrviaRewardedAdScript::LoadRewardedAdOrvia() {
    ov::setRequestOptions(engine(), requestOptions<ov::RequestOptions>(engine()));
    // The placement may still be unset here, so value_or is used where a plain dereference would
    // not be valid.
    ov::load(engine(), OrviaRewardedPlacementID.value_or(""), this);
}

void OrviaRewardedAdScript::ShowRewardedAdOrvia() {
    showRewardedFrom(*this, object());
}

void OrviaRewardedAdScript::showRewarded() {
    if (!loaded_) return;
    // Issued before the SDK call, so a completion of this show finds its own ticket and not the
    // previous one's.
    showTicket_ = RewardTicket::issue();
    noteShowAsked(*this, Network::Orvia, "rewarded");
    ov::show(engine(), *OrviaRewardedPlacementID, this);  // only a matching loaded call gets here
    LoadRewardedAdOrvia();
}

void OrviaRewardedAdScript::adLoaded(const std::string& placementId) {
    engine().log().line("Ad Loaded: " + placementId);
    // An unset optional never equals a string, so loaded_ can become true only once the placement
    // is set; showRewarded relies on this when it dereferences it.
    if (placementId == OrviaRewardedPlacementID) {
        loaded_ = true;
        failuresInRow_ = 0;
    }
}

void OrviaRewardedAdScript::adFailedToLoad(const std::string& placementId, ov::LoadError error,
                                           const std::string& message) {
    engine().log().line("Error loading Ad Unit " + placementId + ": " +
                        std::string(ov::name(error)) + " - " + message);
    // Whatever the placement, and with no retry unless the placement asks for it.
    loaded_ = false;
    // The nullopt stands for no retry by default. Only the presence of a wait is tested, so even a
    // wait of 0 goes through callAfter.
    if (auto wait = retryWait(*this, LoadFormat::Rewarded, ++failuresInRow_, std::nullopt))
        callAfter(*wait, &OrviaRewardedAdScript::LoadRewardedAdOrvia);
}

void OrviaRewardedAdScript::showFailure(const std::string& placementId, ov::ShowError error,
                                        const std::string& message) {
    engine().log().line("Error showing Ad Unit " + placementId + ": " +
                        std::string(ov::name(error)) + " - " + message);
    writeRewardStatus(engine(), Network::Orvia, reward_status::kFailedToShow);
}

void OrviaRewardedAdScript::showStart(const std::string&) {}

void OrviaRewardedAdScript::showClick(const std::string&) {}

void OrviaRewardedAdScript::showComplete(const std::string& placementId,
                                         ov::CompletionState state) {
    if (placementId != OrviaRewardedPlacementID) return;
    // Placed before the switch, so a skipped or unknown ending is noted as closed just like a
    // completed one.
    noteRewardedAdClosed(engine());
    switch (state) {
        case ov::CompletionState::COMPLETED:
            engine().log().line("Orvia Ads Rewarded Ad Completed");
            // The ticket goes along because a repeated report carries the same placement; until
            // another show, it also carries the same ticket.
            creditReward(*this, Network::Orvia, showTicket_,
                         rewardGrantedText(engine(), Network::Orvia));
            LoadRewardedAdOrvia();
            break;
        case ov::CompletionState::SKIPPED:
            // The show already asked for the next ad.
            writeRewardStatus(engine(), Network::Orvia, reward_status::kSkipped);
            break;
        // Neither credits nor reports: without a known ending there is nothing to tell the player.
        case ov::CompletionState::UNKNOWN:
            break;
    }
}

}  // namespace ads
