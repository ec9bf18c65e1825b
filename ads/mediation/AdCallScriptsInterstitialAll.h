#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace ads {

// Interstitial mediation on the ad host: one random draw per request picks an order of the
// networks; the first with its loaded flag set is asked to show. With children it paces the
// requests first (AdAudience's numbers): a refused one logs why and shows nothing.
class AdCallScriptsInterstitialAll : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<AdCallScriptsInterstitialAll>& t);
    engine::ObjectRef loadingBarPanel;
    std::string CallingCode;
    std::string YourNotes;
    std::string placement;  // the host's name in the ad report; empty: its object's path

    void ShowAllInterstitialAds();
    void OpenNextSceneAsync(const std::string& LevelName);
    void openNextSceneNormal(const std::string& levelname);

    void rewardedAdClosed();

  private:
    // Why pacing refuses a request now; none when it may go ahead.
    std::optional<std::string> pacingRefusal() const;

    // Seconds of the run (unscaled time).
    std::optional<double> lastShownAt_;
    std::optional<double> rewardedClosedAt_;
};

// A rewarded ad closed (or finished): with children no interstitial follows for a while. Goes
// to the mediation on the ad host found by name; nothing without one.
void noteRewardedAdClosed(engine::Engine& engine);

}  // namespace ads
