#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ads/mediation/AdapterContract.h"
#include "ads/mediation/LoadRetry.h"
#include "engine/core/Component.h"

namespace ads {

// The rewarded order, written once: a request from `first`, the adapter that got it, on the
// object `host`. A ready ad shows; an unready one passes the request on in one-button mode to the
// next network of the order Orvia, AdMob, AppLovin when that network's adapter is on `host` (and
// serves the audience), and ends it when not. Every adapter's show operation starts here.
void showRewardedFrom(RewardedAdapter& first, const engine::Object& host);

// The rewarded host's buttons. The one-button request goes to the first rewarded adapter present
// on this object in the rewarded order, by presence only; showRewardedFrom does the rest.
// Its retry settings are its rewarded adapters'.
class RewardedAdCallScriptAll : public engine::Component, public LoadRetrySettings {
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
    std::optional<std::string> check() const { return retryError(); }

    void ShowAllRewardedAdsRespectively();
    void OrviaRewardedAddShow();
    void AppLovinRewardedAddShow();
    // Older scenes still bind these; they do nothing.
    void ChartBoostRewardedAddShow();
    void AdColonyRewardedAddShow();
};

}  // namespace ads
