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
// The adapter that request would show now, or null; it asks nothing of the networks.
RewardedAdapter* readyFrom(RewardedAdapter& first, const engine::Object& host);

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

    // Ready to show. While `readyLabel` names an object, the host keeps isRewardedAdReady (a
    // press of the one button would show an ad now) and writes waitingText or readyText on that
    // object's text or button label. With explainUnready a press that shows nothing writes
    // unreadyText on the status label.
    bool isRewardedAdReady = false;
    std::string readyLabel;
    std::string waitingText = "Getting your ad\u2026";
    std::string readyText = "Watch";
    bool explainUnready = false;
    std::string unreadyText = "No ad is ready yet: try again in a moment";
    // Its adapters start loading when the scene is built, not when its object is first switched
    // on (a panel that opens later finds an ad ready); not while the ad host is off.
    bool preloadOnStart = false;

    // A host with no rewarded adapter on its object is noted at load.
    std::vector<std::string> notes() const;
    std::optional<std::string> check() const { return retryError(); }

    void onBuilt() override;
    void onFirstFrame() override;
    void onFrame() override;

    // Sets isRewardedAdReady and, with a readyLabel, its text, from the adapters as they are now.
    void CheckRewardedAdReady();
    void ShowAllRewardedAdsRespectively();
    void OrviaRewardedAddShow();
    void AppLovinRewardedAddShow();
    // Older scenes still bind these; they do nothing.
    void ChartBoostRewardedAddShow();
    void AdColonyRewardedAddShow();

  private:
    // The first rewarded adapter on this object in the rewarded order; null without one.
    RewardedAdapter* firstPresent() const;
    // Shows from `first` (null: nothing to show), saying why on the status label when it showed
    // nothing and the placement asks.
    void showOrExplain(RewardedAdapter* first);
    bool labelWritten_ = false;
};

}  // namespace ads
