#pragma once

#include <cstdint>
#include <string>

#include "ads/mediation/AdapterContract.h"
#include "ads/mediation/RewardCredit.h"
#include "engine/core/Component.h"
#include "sdk/applovin/Rewarded.h"

namespace ads {

// The AppLovin part of a rewarded host: keeps one rewarded ad loading, shows it when the SDK has
// one ready, and credits each granted reward. It is the last network of the rewarded order and
// hands nothing on. Readiness is asked of the SDK at show time; there is no loaded flag here.
class AppLovinRewardedAdScript : public engine::Component, public RewardedAdapter {
  public:
    static void describe(engine::TypeBuilder<AppLovinRewardedAdScript>& t);
    void onFirstFrame() override;
    void preload() override { onFirstFrame(); }

    void InitializeRewardedAds();
    void ShowRewardedAdApplovin();

    // SDK events, handed over to the main thread first.
    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const sdk::applovin::AdInfo& adInfo);
    void OnRewardedAdLoadFailedEvent(const std::string& adUnitId,
                                     const sdk::applovin::ErrorInfo& errorInfo);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId,
                                    const sdk::applovin::AdInfo& adInfo);
    void OnRewardedAdClickedEvent(const std::string& adUnitId, const sdk::applovin::AdInfo& adInfo);
    void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId,
                                      const sdk::applovin::AdInfo& adInfo);
    void OnRewardedAdHiddenEvent(const std::string& adUnitId, const sdk::applovin::AdInfo& adInfo);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId,
                                          const sdk::applovin::ErrorInfo& errorInfo,
                                          const sdk::applovin::AdInfo& adInfo);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId,
                                         const sdk::applovin::Reward& reward,
                                         const sdk::applovin::AdInfo& adInfo);

    Network network() const override { return Network::AppLovin; }
    bool rewardedReady() const override;
    void showRewarded() override;

  private:
    bool started_ = false;  // by its first frame or a preload, whichever came first
    void LoadRewardedAd();
    // The rewarded unit of the ad host found by name; null when there is no host or holder.
    const std::string* rewardedId() const;

    int retryAttempt = 0;
    // The SDK numbers each showing, and every event of it carries the number: a showing's ticket
    // is issued with its first reward event (an event of no showing, 0, gets one of its own).
    std::uint64_t ticketShowing_ = 0;
    RewardTicket showingTicket_;
    sdk::applovin::Registration handlers_;
};

}  // namespace ads
