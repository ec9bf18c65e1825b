#include "ads/admob/AdmobRewardedAdScript.h"

#include <utility>

#include "ads/admob/AdmobEvents.h"
#include "ads/mediation/AdCallScriptsInterstitialAll.h"
#include "ads/mediation/AddsIdsAll.h"
#include "ads/mediation/ConsentForm.h"
#include "ads/mediation/GuardedAdCall.h"
#include "ads/mediation/KitCounts.h"
#include "ads/mediation/LoadRetry.h"
#include "ads/mediation/MainThreadHandover.h"
#include "ads/mediation/RewardCredit.h"
#include "ads/mediation/RewardedAdCallScriptAll.h"
#include "ads/mediation/TestModesAllNetworks.h"
#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"
#include "sdk/admob/Request.h"

using ads::AdmobRewardedAdScript;

void AdmobRewardedAdScript::describe(engine::TypeBuilder<AdmobRewardedAdScript>& t) {
    t.op("CreateAndLoadRewardedAd", &AdmobRewardedAdScript::CreateAndLoadRewardedAd);
    t.op("LoadRewardedAddAdmob", &AdmobRewardedAdScript::LoadRewardedAddAdmob);
    t.op("ShowRewardedAdAdmob", &AdmobRewardedAdScript::ShowRewardedAdAdmob);
}

namespace ads {

namespace am = sdk::admob;

void AdmobRewardedAdScript::onFirstFrame() {
    if (holdForConsent(*this) || std::exchange(started_, true)) return;  // consent first, once
    CreateAndLoadRewardedAd();
}

void AdmobRewardedAdScript::CreateAndLoadRewardedAd() {
    // While the gate keeps the ad host off this finds nothing, and the load is abandoned.
    engine::Object* host = engine().find(kAdHostName);
    if (!host) return;
    const std::optional<std::string> unit =
        admob_events::admobUnit(host->get<TestModesAllNetworks>(), admob_test_units::kRewarded,
                                host->get<AddsIdsAll>(), &AddsIdsAll::AdmobRewardedAdID);
    if (!unit) return;
    // The earlier ad is dropped from the adapter but kept alive: its reward event may follow
    // its close. The one before that goes, which ends its events.
    previousAd_ = std::move(rewardedAd_);
    rewardedAd_ = std::make_unique<am::Rewarded>(engine(), *unit);
    const std::uint64_t ad = ++adsMade_;
    // Each event is handed over to the main thread before its reaction runs. A failed load gets
    // no line: the ad never becomes loaded and nothing reloads it, unless the placement asks for
    // retries.
    rewardedAd_->onLoaded(onMainThread(*this, [this] {
        engine().log().line("HandleRewardedAdLoaded event received");
        failuresInRow_ = 0;
    }));
    rewardedAd_->onFailedToLoad(onMainThread<am::AdError>(*this, [this](const am::AdError&) {
        if (auto wait = retryWait(*this, LoadFormat::Rewarded, ++failuresInRow_, std::nullopt))
            callAfter(*wait, &AdmobRewardedAdScript::CreateAndLoadRewardedAd);
    }));
    rewardedAd_->onOpening(onMainThread(
        *this, [this] { engine().log().line("HandleRewardedAdOpening event received"); }));
    rewardedAd_->onFailedToShow(onMainThread<am::AdError>(*this, [this](const am::AdError& error) {
        engine().log().line("HandleRewardedAdFailedToShow event received with message: " +
                            error.message);
        writeRewardStatus(engine(), Network::AdMob, reward_status::kFailedToShow);
    }));
    // An ad shows once, so its ticket is issued with it and travels with its reward reaction: the
    // reward of a replaced ad still credits.
    rewardedAd_->onEarnedReward(onMainThread<am::Reward>(
        *this, [this, ticket = RewardTicket::issue()](const am::Reward& reward) {
            // The reported reward is only logged: the configured amount is credited.
            engine().log().line("HandleRewardedAdRewarded event received for " +
                                engine::toText(reward.amount) + " " + reward.type);
            creditReward(*this, Network::AdMob, ticket,
                         rewardGrantedText(engine(), Network::AdMob));
        }));
    rewardedAd_->onClosed(onMainThread(*this, [this, ad] {
        engine().log().line("HandleRewardedAdClosed event received");
        noteRewardedAdClosed(engine());
        // A close that comes again for an earlier ad: its successor is loading already.
        if (ad == adsMade_) CreateAndLoadRewardedAd();
    }));
    admob_events::tagRequests(engine());
    rewardedAd_->load(am::RequestBuilder().build());
}

void AdmobRewardedAdScript::LoadRewardedAddAdmob() {
    CreateAndLoadRewardedAd();
}

void AdmobRewardedAdScript::ShowRewardedAdAdmob() {
    showRewardedFrom(*this, object());
}

void AdmobRewardedAdScript::showRewarded() {
    if (!rewardedReady()) return;
    noteShowAsked(*this, Network::AdMob, "rewarded");
    rewardedAd_->show();
}

bool AdmobRewardedAdScript::passOnUnready() {
    if (!passesOnUnready()) return false;  // never created: the ad host was off at every load
    engine().log().line("Rewarded ad is not ready yet");
    return true;
}

}  // namespace ads
