#pragma once

#include <deque>
#include <optional>
#include <string>

#include "ads/mediation/LoadRetry.h"
#include "engine/core/Component.h"

namespace ads {

// Interstitial mediation on the ad host: one random draw per request picks an order of the
// networks; the first with its loaded flag set is asked to show. It paces the requests first,
// by its own numbers (none by default) and, with children, at least as the children's rules do
// (ChildrenRules.h): a refused one logs why and shows nothing.
// Its retry settings are its interstitials'.
class AdCallScriptsInterstitialAll : public engine::Component, public LoadRetrySettings {
  public:
    static void describe(engine::TypeBuilder<AdCallScriptsInterstitialAll>& t);
    engine::ObjectRef loadingBarPanel;
    std::string CallingCode;
    std::string YourNotes;
    std::string placement;  // the host's name in the ad report; empty: its object's path
    // This placement's pacing: seconds of the run (0: none) and shows (0: no cap).
    float firstShowDelay = 0;
    float minimumInterval = 0;
    float intervalAfterRewarded = 0;
    int capPerRun = 0;
    int capPerHour = 0;

    // Negative or NaN pacing or retry settings are refused.
    std::optional<std::string> check() const;

    void ShowAllInterstitialAds();
    void OpenNextSceneAsync(const std::string& LevelName);
    void openNextSceneNormal(const std::string& levelname);

  private:
    // Why pacing refuses a request now; none when it may go ahead.
    std::optional<std::string> pacingRefusal();

    std::optional<double> lastShownAt_;  // seconds of the run (unscaled time)
    long shownThisRun_ = 0;
    std::deque<double> shownInHour_;  // kept only with an hourly cap, at most that many
};

// What every interstitial placement of a run shares: engine.runState<InterstitialRun>().
struct InterstitialRun {
    std::optional<double> lastShownAt;  // by any placement, for the children's floor
    std::optional<double> rewardedClosedAt;
};

// A rewarded ad closed (or finished): an interstitial placement that asks for it (and every one
// with children) shows none for a while.
void noteRewardedAdClosed(engine::Engine& engine);

}  // namespace ads
