#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace ads {

// The rewarded host's buttons. The one-button request goes to the first rewarded adapter present
// on this object in the order Orvia, AdMob, AppLovin; readiness and fall-through are the
// adapters' business.
class RewardedAdCallScriptAll : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<RewardedAdCallScriptAll>& t);
    // Notes for whoever sets up the scene; no code reads them.
    std::string CallingCodeOnOneButton;
    std::string ReadThis =
        "You can Also call Rewarded Add on button Click.Just Call "
        "ShowAllRewardedAdsRespectively(); on you button click ";
    std::string CallingCodeSperately;
    std::string placement;  // the placement's name in the ad report; empty: its object's path

    // A host with no rewarded adapter on its object is noted at load.
    std::vector<std::string> notes() const;

    void ShowAllRewardedAdsRespectively();
    void OrviaRewardedAddShow();
    void AppLovinRewardedAddShow();
    // Older scenes still bind these; they do nothing.
    void ChartBoostRewardedAddShow();
    void AdColonyRewardedAddShow();
};

}  // namespace ads
