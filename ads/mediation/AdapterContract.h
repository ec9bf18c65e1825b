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

// The rewarded mediation (showRewardedFrom in ads/mediation/RewardedAdCallScriptAll.h) walks its
// order over these: it shows the first ready ad and passes an unready request on in one-button
// mode. Each show issues a RewardTicket (ads/mediation/RewardCredit.h) that its reward event
// brings back to creditReward.
class RewardedAdapter {
  public:
    virtual ~RewardedAdapter() = default;
    virtual Network network() const = 0;
    virtual bool rewardedReady() const = 0;
    // Shows the ready ad.
    virtual void showRewarded() = 0;
    // Starts what the adapter's first frame starts (its network's first load) now, also while its
    // object is switched off; its first frame then starts nothing more. Nothing by default.
    virtual void preload() {}
    // A request that found this network unready: what the network does then, and whether the
    // request may go on to the next network.
    virtual bool passOnUnready() { return true; }
    // Whether an unready request would go on, without doing anything.
    virtual bool passesOnUnready() const { return true; }
};

}  // namespace ads
