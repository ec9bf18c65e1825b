#pragma once

#include <string>

#include "engine/core/Component.h"

namespace ads {

// Interstitial mediation on the ad host: one random draw per request picks an order of the
// networks; the first with its loaded flag set is asked to show.
class AdCallScriptsInterstitialAll : public engine::Component {
  public:
    engine::ObjectRef loadingBarPanel;
    std::string CallingCode;
    std::string YourNotes;

    void ShowAllInterstitialAds();
    void OpenNextSceneAsync(const std::string& LevelName);
    void openNextSceneNormal(const std::string& levelname);
};

}  // namespace ads
