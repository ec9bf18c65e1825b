#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "sdk/admob/AdError.h"
#include "sdk/admob/AdMob.h"
#include "sdk/admob/AppOpen.h"

namespace ads {

// The AdMob app-open ad: shown when the app comes back to the foreground, if one loaded less than
// four hours ago on the local clock, else requested for the next time. Both components that run
// one (AdmobAddInstertialCall, AppOpenAddScript) own one of these; a member of its owner, it
// reacts only while the owner lives.
class AdmobAppOpenAd {
  public:
    // What differs between the owners.
    struct Setup {
        sdk::admob::Orientation orientation = sdk::admob::Orientation::Portrait;
        bool logRequests = false;  // "Requesting App Open ad."
        // The unit of the next request, chosen at each request; none abandons the request.
        std::function<std::optional<std::string>()> unit;
    };

    // Keeps `owner` only; nothing is asked of it before the first-frame hook.
    AdmobAppOpenAd(engine::Component& owner, Setup setup);

    // Has the SDK's app-state notifier call OnAppStateChanged (handed to the main thread).
    void subscribeAppState();

    bool IsAppOpenAdAvailable() const;
    void OnAppStateChanged(sdk::admob::AppState state);
    void RequestAndLoadAppOpenAd();
    void ShowAppOpenAd();

  private:
    void onLoadResult(const std::shared_ptr<sdk::admob::AppOpen>& ad,
                      const std::optional<sdk::admob::AdError>& error);
    // Dismissed or failed to present: the ad is spent.
    void endShow();
    void log(const std::string& line) const;

    static constexpr double APPOPEN_TIMEOUT = 4 * 60 * 60;  // seconds

    engine::Component& owner_;
    const Setup setup_;
    std::shared_ptr<sdk::admob::AppOpen> appOpenAd_;
    // The ad on screen, kept until it ends: a load while it shows replaces appOpenAd_, and
    // letting go of the shown ad would destroy it and silence the end that clears the showing
    // state.
    std::shared_ptr<sdk::admob::AppOpen> shownAd_;
    bool isShowingAppOpenAd = false;
    double appOpenExpireTime_ = 0;  // local clock; meaningful while an ad is held
    sdk::admob::Registration appState_;
};

}  // namespace ads
