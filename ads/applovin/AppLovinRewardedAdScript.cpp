/*
 * Runs the AppLovin rewarded ad from first load to credited reward. The first frame or a preload
 * registers the handlers and starts a load; a show request is met only if the SDK has an ad ready,
 * and is followed by a request for the next one. Closing or failing to display an ad also loads
 * again, while a failed load may schedule a retry and writes the failure to the reward status.
 * Reward events are tied to a ticket per showing before they are credited.
 */
#include "ads/applovin/AppLovinRewardedAdScript.h"

#include <utility>

#include "ads/mediation/AdCallScriptsInterstitialAll.h"
#include "ads/mediation/AddsIdsAll.h"
#include "ads/mediation/ChildrenRules.h"
#include "ads/mediation/ConsentForm.h"
#include "ads/mediation/GuardedAdCall.h"
#include "ads/mediation/KitCounts.h"
#include "ads/mediation/LoadRetry.h"
#include "ads/mediation/MainThreadHandover.h"
#include "ads/mediation/RetryBackOff.h"
#include "ads/mediation/RewardedAdCallScriptAll.h"
#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"

using ads::AppLovinRewardedAdScript;

void AppLovinRewardedAdScript::describe(engine::TypeBuilder<AppLovinRewardedAdScript>& t) {
    t.op("InitializeRewardedAds", &AppLovinRewardedAdScript::InitializeRewardedAds);
    t.op("ShowRewardedAdApplovin", &AppLovinRewardedAdScript::ShowRewardedAdApplovin);
}

namespace ads {

namespace al = sdk::applovin;

const std::string* AppLovinRewardedAdScript::rewardedId() const {
    // The host is found by name at each call, not among this object's parents as the interstitial
    // and banner adapters do, so this component need not sit under it.
    engine::Object* host = engine().find(kAdHostName);
    const AddsIdsAll* ids = host ? host->get<AddsIdsAll>() : nullptr;
    return ids ? &ids->id(&AddsIdsAll::AppLovinRewardedID) : nullptr;
}

void AppLovinRewardedAdScript::onFirstFrame() {
    // The order matters: while consent holds the start back, the exchange is not reached and
    // started_ stays false, so a later call can still start. Once past consent, a second call,
    // such as a preload followed by the first frame, returns here and does not register the
    // handlers twice.
    if (holdForConsent(*this) || std::exchange(started_, true)) return;  // consent first, once
    // started_ is already set at this point, so a network refused here is not asked about again by
    // later calls.
    if (networkAllowed(engine(), Network::AppLovin)) InitializeRewardedAds();
}

void AppLovinRewardedAdScript::InitializeRewardedAds() {
    using Self = AppLovinRewardedAdScript;
    handlers_ = al::addRewardedHandlers(
        engine(),
        {
            .onLoaded = onMainThread(this, &Self::OnRewardedAdLoadedEvent),
            .onLoadFailed = onMainThread(this, &Self::OnRewardedAdLoadFailedEvent),
            .onDisplayed = onMainThread(this, &Self::OnRewardedAdDisplayedEvent),
            .onClicked = onMainThread(this, &Self::OnRewardedAdClickedEvent),
            .onRevenuePaid = onMainThread(this, &Self::OnRewardedAdRevenuePaidEvent),
            .onHidden = onMainThread(this, &Self::OnRewardedAdHiddenEvent),
            .onDisplayFailed = onMainThread(this, &Self::OnRewardedAdFailedToDisplayEvent),
            .onReceivedReward = onMainThread(this, &Self::OnRewardedAdReceivedRewardEvent),
        });
    LoadRewardedAd();
}

void AppLovinRewardedAdScript::LoadRewardedAd() {
    if (const std::string* id = rewardedId()) al::loadRewarded(engine(), *id);
}

void AppLovinRewardedAdScript::ShowRewardedAdApplovin() {
    // The scene's request goes through showRewardedFrom with this object, not straight to
    // showRewarded below.
    showRewardedFrom(*this, object());
}

bool AppLovinRewardedAdScript::rewardedReady() const {
    const std::string* id = rewardedId();
    return id && al::isRewardedReady(engine(), *id);
}

void AppLovinRewardedAdScript::showRewarded() {
    // Readiness also proves that an identifier exists, which is what allows the result of
    // rewardedId() to be dereferenced below without a check of its own.
    if (!rewardedReady()) return;
    noteShowAsked(*this, Network::AppLovin, "rewarded");
    al::showRewarded(engine(), *rewardedId());
    LoadRewardedAd();
}

void AppLovinRewardedAdScript::OnRewardedAdLoadedEvent(const std::string&, const al::AdInfo&) {
    retryAttempt = 0;
}

void AppLovinRewardedAdScript::OnRewardedAdLoadFailedEvent(const std::string&,
                                                           const al::ErrorInfo&) {
    ++retryAttempt;
    // The count already includes this failure, so the first one asks for the delay of attempt 1.
    // An empty wait schedules no load, but the status below is written either way.
    if (auto wait =
            retryWait(*this, LoadFormat::Rewarded, retryAttempt, retryDelaySeconds(retryAttempt)))
        callAfter(*wait, &AppLovinRewardedAdScript::LoadRewardedAd);
    // Also for loads the player did not ask for (start, after a close, retries).
    writeRewardStatus(engine(), Network::AppLovin, reward_status::kFailedToLoad);
}

void AppLovinRewardedAdScript::OnRewardedAdDisplayedEvent(const std::string&, const al::AdInfo&) {}

void AppLovinRewardedAdScript::OnRewardedAdClickedEvent(const std::string&, const al::AdInfo&) {}

void AppLovinRewardedAdScript::OnRewardedAdRevenuePaidEvent(const std::string&, const al::AdInfo&) {
}

void AppLovinRewardedAdScript::OnRewardedAdHiddenEvent(const std::string&, const al::AdInfo&) {
    // Stores the closing time from which the interstitial placements measure their
    // intervalAfterRewarded.
    noteRewardedAdClosed(engine());
    LoadRewardedAd();
}

void AppLovinRewardedAdScript::OnRewardedAdFailedToDisplayEvent(const std::string&,
                                                                const al::ErrorInfo&,
                                                                const al::AdInfo&) {
    LoadRewardedAd();
}

void AppLovinRewardedAdScript::OnRewardedAdReceivedRewardEvent(const std::string&,
                                                               const al::Reward&,
                                                               const al::AdInfo& adInfo) {
    // Two reward events of showing 7 share a ticket: the first finds another number stored, keeps
    // 7 and issues one; the second finds 7 and passes the same ticket on. Events numbered 0 cannot
    // be told apart, so each gets a fresh ticket.
    if (adInfo.showing == 0 || adInfo.showing != ticketShowing_) {
        ticketShowing_ = adInfo.showing;
        showingTicket_ = RewardTicket::issue();
    }
    // The reported label and amount are not used: the configured amount is credited.
    creditReward(*this, Network::AppLovin, showingTicket_,
                 rewardGrantedText(engine(), Network::AppLovin));
}

}  // namespace ads
