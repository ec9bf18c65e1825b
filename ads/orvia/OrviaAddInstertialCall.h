#pragma once

#include <string>

#include "ads/mediation/AdapterContract.h"
#include "engine/core/Component.h"
#include "sdk/orvia/Orvia.h"

namespace ads {

// Starts the Orvia SDK for the whole game, then keeps one Orvia interstitial loaded for the
// interstitial mediation, loading again at once after a failure or a show. It also has the banner
// adapter on the same object load its banner once the SDK is up. It is the SDK's
// initialisation, load and show listener; the SDK calls it on the main thread.
class OrviaAddInstertialCall : public engine::Component,
                               public InterstitialAdapter,
                               public sdk::orvia::InitializationListener,
                               public sdk::orvia::LoadListener,
                               public sdk::orvia::ShowListener {
  public:
    static void describe(engine::TypeBuilder<OrviaAddInstertialCall>& t);
    bool isOrviaAddloaded = false;

    void onFirstFrame() override;

    void LoadOrviaInstersialAd();
    void ShowInstersialOrviaAd();

    void initComplete() override;
    void initFailed(sdk::orvia::InitializationError error, const std::string& message) override;
    void adLoaded(const std::string& placementId) override;
    void adFailedToLoad(const std::string& placementId, sdk::orvia::LoadError error,
                        const std::string& message) override;
    void showFailure(const std::string& placementId, sdk::orvia::ShowError error,
                     const std::string& message) override;
    void showStart(const std::string& placementId) override;
    void showClick(const std::string& placementId) override;
    void showComplete(const std::string& placementId, sdk::orvia::CompletionState state) override;

    Network network() const override { return Network::Orvia; }
    bool interstitialLoaded() const override { return isOrviaAddloaded; }
    void showInterstitial() override { ShowInstersialOrviaAd(); }

  private:
    int failuresInRow_ = 0;  // failed loads since the last one that loaded
    // Null when no identifier holder sits on this object or above it.
    const std::string* interstitialPlacement() const;
};

}  // namespace ads
