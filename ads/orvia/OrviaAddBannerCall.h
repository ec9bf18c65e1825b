#pragma once

#include <string>

#include "ads/mediation/AdapterContract.h"
#include "engine/core/Component.h"
#include "sdk/orvia/Banner.h"
#include "sdk/orvia/Listener.h"

namespace ads {

// The Orvia banner of the ad host. The interstitial adapter on the same object loads it once the
// SDK has started; after an error it loads again at once, by itself. Shown and hidden only by the
// banner mediation. The SDK calls back on the main thread, and only while this component lives.
class OrviaAddBannerCall : public engine::Component,
                           public BannerAdapter,
                           public sdk::orvia::Listener {
  public:
    static void describe(engine::TypeBuilder<OrviaAddBannerCall>& t);
    bool isBannerLoadedOrvia = false;
    sdk::orvia::BannerPosition OrviaBannerPosition = sdk::orvia::BannerPosition::TOP_CENTER;

    void LoadOrviaBanner();
    void ShowOrviaBanner();
    void HideOrviaBanner();

    void OnBannerLoaded();
    void OnBannerError(const std::string& message);
    void OnBannerClicked();
    void OnBannerHidden();
    void OnBannerShown();

    Network network() const override { return Network::Orvia; }
    bool bannerLoaded() const override { return isBannerLoadedOrvia; }
    void showBanner() override { ShowOrviaBanner(); }
    void hideBanner() override { HideOrviaBanner(); }

  private:
    int failuresInRow_ = 0;  // failed loads since the last one that loaded
    // Null when no identifier holder sits on this object or above it.
    const std::string* placementId() const;
};

}  // namespace ads
