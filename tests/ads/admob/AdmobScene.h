#pragma once

// The AdMob adapter tests' scene: the ad host from AdKitScene with AdMob identifiers, the AdMob
// adapter object below it, and the "TextInternetDetail" label. The networks are simulated in
// manual mode; the app's focus reaches AdMob's app-state notifier through the simulator.

#include <string>

#include "ads/admob/AdmobAddBannerCall.h"
#include "ads/admob/AdmobAddInstertialCall.h"
#include "tests/ads/AdKitScene.h"

namespace admob_test {

inline constexpr double kHour = 60 * 60;
inline const std::string kTestBanner = "ca-app-pub-3940256099942544/6300978111";
inline const std::string kTestInterstitial = "ca-app-pub-3940256099942544/1033173712";
inline const std::string kTestAppOpen = "ca-app-pub-3940256099942544/3419835294";
inline const std::string kTestRewarded = "ca-app-pub-3940256099942544/5224354917";

class AdmobScene : public adkit::AdKitScene {
  protected:
    // The ad host with its switches, and the AdMob adapter object "AdMob" as its child.
    engine::Object& makeAdmobHost(bool testAds = true) {
        engine::Object& host = makeHost();
        auto* ids = host.get<ads::AddsIdsAll>();
        ids->AdmobBannerID = "am-banner";
        ids->AdmobInterstitialID = "am-inter";
        ids->AdmobRewardedAdID = "am-reward";
        ids->AdmobAdOpen = "am-open";
        host.get<ads::TestModesAllNetworks>()->isTestAdds = testAds;
        engine::Object& adapters = e.createObject("AdMob", &host);
        adapters.add<ads::AdmobAddBannerCall>();
        adapters.add<ads::AdmobAddInstertialCall>();
        e.createObject("TextInternetDetail").add<engine::UiText>();
        return host;
    }

    // Started online: the SDK is up and the banner, interstitial and app-open ad have loaded.
    void startOnline(bool testAds = true) {
        makeAdmobHost(testAds);
        run(0.1);
    }

    ads::AdmobAddBannerCall& banner() {
        return *e.findAny("AdMob")->get<ads::AdmobAddBannerCall>();
    }
    ads::AdmobAddInstertialCall& interstitial() {
        return *e.findAny("AdMob")->get<ads::AdmobAddInstertialCall>();
    }

    // The app goes to the background and comes back; the reactions run.
    void background() {
        sim.setFocus(false);
        run(0.1);
    }
    void foreground() {
        sim.setFocus(true);
        run(0.1);
    }
    void leaveAndReturn() {
        background();
        foreground();
    }

    bool shows(sdk::sim::Format format) {
        return sim.overlay().shows(sdk::sim::Network::AdMob, format);
    }
};

}  // namespace admob_test
