#pragma once

#include <cstdint>
#include <memory>

#include "ads/mediation/AdapterContract.h"
#include "engine/core/Component.h"
#include "sdk/admob/Rewarded.h"

namespace ads {

// The AdMob part of a rewarded host: keeps one rewarded ad loading, shows it when loaded, and
// credits each granted reward. In one-button mode the rewarded order goes on from an unready ad to
// AppLovin. The unit comes from the ad host, found by name, since the rewarded host need not sit
// under it.
class AdmobRewardedAdScript : public engine::Component, public RewardedAdapter {
  public:
    static void describe(engine::TypeBuilder<AdmobRewardedAdScript>& t);
    void onFirstFrame() override;
    void preload() override { onFirstFrame(); }

    void CreateAndLoadRewardedAd();
    void LoadRewardedAddAdmob();
    void ShowRewardedAdAdmob();

    Network network() const override { return Network::AdMob; }
    bool rewardedReady() const override { return rewardedAd_ && rewardedAd_->isLoaded(); }
    void showRewarded() override;
    bool passOnUnready() override;
    bool passesOnUnready() const override { return rewardedAd_ != nullptr; }

  private:
    bool started_ = false;  // by its first frame or a preload, whichever came first
    std::unique_ptr<sdk::admob::Rewarded> rewardedAd_;
    std::unique_ptr<sdk::admob::Rewarded> previousAd_;  // the one rewardedAd_ replaced
    int failuresInRow_ = 0;
    std::uint64_t adsMade_ = 0;  // numbers each ad made
};

}  // namespace ads
