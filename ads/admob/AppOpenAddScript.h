#pragma once

#include "ads/admob/AdmobAppOpenAd.h"
#include "engine/core/Component.h"
#include "sdk/admob/AdMob.h"

namespace ads {

// An AdMob app-open ad on its own, without the interstitial adapter: it neither starts the SDK
// nor loads at start, so the first return to the foreground only requests an ad. It reads the
// test switch on its own object and passes the unit "unused" when the switch is off.
class AppOpenAddScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<AppOpenAddScript>& t);
    AppOpenAddScript();

    void onFirstFrame() override;

    bool IsAppOpenAdAvailable() const { return appOpen_.IsAppOpenAdAvailable(); }
    void OnAppStateChanged(sdk::admob::AppState state) { appOpen_.OnAppStateChanged(state); }
    void RequestAndLoadAppOpenAd() { appOpen_.RequestAndLoadAppOpenAd(); }
    void ShowAppOpenAd() { appOpen_.ShowAppOpenAd(); }

  private:
    AdmobAppOpenAd appOpen_;
};

}  // namespace ads
