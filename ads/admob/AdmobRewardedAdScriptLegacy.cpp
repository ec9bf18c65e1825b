#include "ads/admob/AdmobRewardedAdScriptLegacy.h"

#include <utility>

#include "ads/admob/AdmobEvents.h"
#include "ads/mediation/AdCallScriptsInterstitialAll.h"
#include "ads/mediation/AdapterLookup.h"
#include "ads/mediation/AddsIdsAll.h"
#include "ads/mediation/GuardedAdCall.h"
#include "ads/mediation/KitCounts.h"
#include "ads/mediation/MainThreadHandover.h"
#include "ads/mediation/RewardCredit.h"
#include "ads/mediation/RewardedAddsSettings.h"
#include "ads/mediation/TestModesAllNetworks.h"
#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"
#include "sdk/admob/Request.h"

using ads::AdmobRewardedAdScriptLegacy;

void AdmobRewardedAdScriptLegacy::describe(engine::TypeBuilder<AdmobRewardedAdScriptLegacy>& t) {
    t.op("CreateAndLoadRewardedAd", &AdmobRewardedAdScriptLegacy::CreateAndLoadRewardedAd);
    t.op("LoadRewardedAddAdmob", &AdmobRewardedAdScriptLegacy::LoadRewardedAddAdmob);
    t.op("ShowRewardedAdAdmob", &AdmobRewardedAdScriptLegacy::ShowRewardedAdAdmob);
}

namespace ads {

namespace am = sdk::admob;

void AdmobRewardedAdScriptLegacy::onFirstFrame() {
    CreateAndLoadRewardedAd();
}

void AdmobRewardedAdScriptLegacy::CreateAndLoadRewardedAd() {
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
    rewardedAd_ = std::make_unique<am::Rewarded>(*unit);
    const std::uint64_t ad = ++adsMade_;
    // Each event is handed over to the main thread before its reaction runs. A failed load gets
    // no reaction: the ad never becomes loaded and nothing reloads it.
    rewardedAd_->onLoaded(onMainThread(
        *this, [this] { engine().log().line("HandleRewardedAdLoaded event received"); }));
    rewardedAd_->onOpening(onMainThread(
        *this, [this] { engine().log().line("HandleRewardedAdOpening event received"); }));
    rewardedAd_->onFailedToShow(onMainThread<am::AdError>(*this, [this](const am::AdError& error) {
        engine().log().line("HandleRewardedAdFailedToShow event received with message: " +
                            error.message);
        writeRewardStatus(engine(), Network::AdMob, reward_status::kFailedToShow);
    }));
    // An ad shows once, so one credit per ad: the network may deliver the reward twice.
    auto credited = std::make_shared<bool>(false);
    rewardedAd_->onEarnedReward(
        onMainThread<am::Reward>(*this, [this, credited](const am::Reward& reward) {
            // The reported reward is only logged: the configured amount is credited.
            engine().log().line("HandleRewardedAdRewarded event received for " +
                                engine::toText(reward.amount) + " " + reward.type);
            if (std::exchange(*credited, true)) return;
            creditReward(*this, Network::AdMob, rewardGrantedText(Network::AdMob));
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

void AdmobRewardedAdScriptLegacy::LoadRewardedAddAdmob() {
    CreateAndLoadRewardedAd();
}

void AdmobRewardedAdScriptLegacy::ShowRewardedAdAdmob() {
    if (!rewardedAd_) return;  // never created: the ad host was off at every load
    if (rewardedAd_->isLoaded()) {
        noteShowAsked(*this, Network::AdMob, "rewarded");
        rewardedAd_->show();
        return;
    }
    engine().log().line("Rewarded ad is not ready yet");
    if (!RewardedAddsSettings::isRewardedAdsOneButtonClickStatic) return;
    if (auto* appLovin = adapterOn<RewardedAdapter>(object(), Network::AppLovin))
        appLovin->showRewarded();
}

}  // namespace ads
