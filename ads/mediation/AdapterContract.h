#pragma once

namespace ads {

enum class Network { AdMob, AppLovin, Orvia };

// What the mediation reads of each network's adapters. Each adapter component implements the
// interface of its format, forwarding to its own loaded flag and show and hide operations.
class BannerAdapter {
  public:
    virtual ~BannerAdapter() = default;
    virtual Network network() const = 0;
    virtual bool bannerLoaded() const = 0;
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
};

class InterstitialAdapter {
  public:
    virtual ~InterstitialAdapter() = default;
    virtual Network network() const = 0;
    virtual bool interstitialLoaded() const = 0;
    virtual void showInterstitial() = 0;
};

class RewardedAdapter {
  public:
    virtual ~RewardedAdapter() = default;
    virtual Network network() const = 0;
    virtual void showRewarded() = 0;
};

}  // namespace ads
