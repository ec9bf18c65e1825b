#pragma once

#include <string>

#include "ads/mediation/AdapterContract.h"
#include "engine/core/Component.h"
#include "sdk/applovin/AppLovin.h"
#include "sdk/applovin/ErrorCode.h"

namespace ads {

// Starts the AppLovin SDK for the whole game, then keeps one AppLovin interstitial ready for the
// interstitial mediation, retrying failed loads after a growing delay. It also has the banner
// adapter on the same object create its banner once the SDK is up.
class AppLovinAddInstertialCall : public engine::Component, public InterstitialAdapter {
  public:
    static void describe(engine::TypeBuilder<AppLovinAddInstertialCall>& t);
    bool isAppLovinAddloaded = false;

    void onFirstFrame() override;

    void InitializeAppLovinInstertial();
    void LoadApLovinInterstitial();
    void ShowApLovinInterstitial();

    // SDK events, handed over to the main thread first.
    void OnAppLovinInitialized(const sdk::applovin::Configuration& configuration);
    void OnInterstitialLoadedEvent(const std::string& adUnitId,
                                   const sdk::applovin::AdInfo& adInfo);
    void OnInterstitialLoadFailedEvent(const std::string& adUnitId,
                                       const sdk::applovin::ErrorInfo& errorInfo);
    void OnInterstitialDisplayedEvent(const std::string& adUnitId,
                                      const sdk::applovin::AdInfo& adInfo);
    void OnInterstitialClickedEvent(const std::string& adUnitId,
                                    const sdk::applovin::AdInfo& adInfo);
    void OnInterstitialHiddenEvent(const std::string& adUnitId,
                                   const sdk::applovin::AdInfo& adInfo);
    void OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId,
                                              const sdk::applovin::ErrorInfo& errorInfo,
                                              const sdk::applovin::AdInfo& adInfo);

    Network network() const override { return Network::AppLovin; }
    bool interstitialLoaded() const override { return isAppLovinAddloaded; }
    void showInterstitial() override { ShowApLovinInterstitial(); }

  private:
    // Null when no identifier holder sits on this object or above it.
    const std::string* interstitialId() const;

    int retryAttempt = 0;
    sdk::applovin::Registration initialized_;
    sdk::applovin::Registration handlers_;
};

}  // namespace ads
