#pragma once

#include <memory>

#include "ads/admob/AdmobAppOpenAd.h"
#include "ads/mediation/AdapterContract.h"
#include "engine/core/Component.h"
#include "sdk/admob/AdMob.h"
#include "sdk/admob/Interstitial.h"

namespace ads {

// Starts the AdMob SDK for the whole game, keeps one AdMob interstitial ready for the
// interstitial mediation, and runs the AdMob app-open ad. Once the SDK is ready it requests, in
// this order, the banner of the AdmobAddBannerCall on the same object, an interstitial and an
// app-open ad.
class AdmobAddInstertialCall : public engine::Component, public InterstitialAdapter {
  public:
    static void describe(engine::TypeBuilder<AdmobAddInstertialCall>& t);
    bool isAdmobAddloaded = false;
    bool isAdmobInitialized = false;

    AdmobAddInstertialCall();

    void onFirstFrame() override;

    void LoadInstersialAdmob();
    void ShowInstersialAdmob();
    void DestroyInstersialAdmob();

    bool IsAppOpenAdAvailable() const { return appOpen_.IsAppOpenAdAvailable(); }
    void OnAppStateChanged(sdk::admob::AppState state) { appOpen_.OnAppStateChanged(state); }
    void RequestAndLoadAppOpenAd() { appOpen_.RequestAndLoadAppOpenAd(); }
    void ShowAppOpenAd() { appOpen_.ShowAppOpenAd(); }

    Network network() const override { return Network::AdMob; }
    bool interstitialLoaded() const override { return isAdmobAddloaded; }
    void showInterstitial() override { ShowInstersialAdmob(); }

  private:
    void onSdkReady();

    std::unique_ptr<sdk::admob::Interstitial> interstitial_;
    int failuresInRow_ = 0;
    AdmobAppOpenAd appOpen_;
};

}  // namespace ads
