#pragma once

#include <optional>
#include <string>

#include "ads/mediation/AdapterContract.h"
#include "ads/mediation/RewardCredit.h"
#include "engine/core/Component.h"
#include "sdk/orvia/Orvia.h"

namespace ads {

// The Orvia part of a rewarded host and the first network of the rewarded order: keeps one
// rewarded ad loaded, shows it on request, credits a completed view and reports a skipped one. With
// nothing loaded in one-button mode the rewarded order goes on to AdMob. It is the
// SDK's load and show listener; the SDK calls it on the main thread, and never once it is gone.
class OrviaRewardedAdScript : public engine::Component,
                              public RewardedAdapter,
                              public sdk::orvia::LoadListener,
                              public sdk::orvia::ShowListener {
  public:
    static void describe(engine::TypeBuilder<OrviaRewardedAdScript>& t);
    void onFirstFrame() override;
    void preload() override { onFirstFrame(); }

    void LoadRewardedAdOrvia();
    void ShowRewardedAdOrvia();

    void adLoaded(const std::string& placementId) override;
    void adFailedToLoad(const std::string& placementId, sdk::orvia::LoadError error,
                        const std::string& message) override;
    void showFailure(const std::string& placementId, sdk::orvia::ShowError error,
                     const std::string& message) override;
    void showStart(const std::string& placementId) override;
    void showClick(const std::string& placementId) override;
    void showComplete(const std::string& placementId, sdk::orvia::CompletionState state) override;

    Network network() const override { return Network::Orvia; }
    bool rewardedReady() const override { return loaded_; }
    void showRewarded() override;

  private:
    bool started_ = false;  // by its first frame or a preload, whichever came first
    // The ad host's, copied once at the first frame. While unset no SDK call can match it.
    std::optional<std::string> OrviaRewardedPlacementID;
    bool loaded_ = false;
    // The latest show's: a completion reports only the placement, and the network may report it
    // twice.
    RewardTicket showTicket_;
    int failuresInRow_ = 0;
};

}  // namespace ads
