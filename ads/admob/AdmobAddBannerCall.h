#pragma once

#include <memory>

#include "ads/mediation/AdapterContract.h"
#include "engine/core/Component.h"
#include "sdk/admob/Banner.h"

namespace ads {

// The AdMob banner of the ad host. The interstitial adapter on the same object requests it once
// the SDK is up; it is hidden as soon as it loads and shown and hidden only by the banner
// mediation. One banner at a time: the current one is destroyed before the next is made.
class AdmobAddBannerCall : public engine::Component, public BannerAdapter {
  public:
    static void describe(engine::TypeBuilder<AdmobAddBannerCall>& t);
    sdk::admob::BannerPosition AdmobBannerPosition = sdk::admob::BannerPosition::Top;
    sdk::admob::BannerSize BannerAdSize = sdk::admob::BannerSize::Smart;
    bool isBannerLoadedAdmob = false;

    void LoadBannerAdmob();
    void ShowBannerAdmob();
    void HideBannerAdmob();
    void DestroyBannerAdmob();

    Network network() const override { return Network::AdMob; }
    bool bannerLoaded() const override { return isBannerLoadedAdmob; }
    void showBanner() override { ShowBannerAdmob(); }
    void hideBanner() override { HideBannerAdmob(); }

  private:
    std::unique_ptr<sdk::admob::Banner> bannerView_;
    int failuresInRow_ = 0;
    bool loadedOnce_ = false;  // the current banner view has loaded (refreshes follow)
};

}  // namespace ads
