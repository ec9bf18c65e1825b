/*
 * Checks which banner the mediation shows or hides, using fake adapters whose loaded flags are set
 * by hand and whose calls are recorded in order. A test opens a scene under a chosen build index,
 * sets the flags, triggers the mediation and takes the recorded calls, which also empties the list
 * for the next step. The build index matters because the launch scene, index 0, shows a banner by
 * itself after a delay.
 */
#include <gtest/gtest.h>

#include "MediationFixture.h"
#include "ads/mediation/AdCallScriptBannerAll.h"
#include "ads/mediation/GuardedAdCall.h"

using namespace mediation_test;
using ads::AdCallScriptBannerAll;

namespace {

class BannerTest : public MediationTest {
  protected:
    // Null until openHost has run; the scene owns the component.
    AdCallScriptBannerAll* mediation = nullptr;
    FakeBanner* banners[3] = {};  // AdMob, AppLovin, Orvia

    // The host as the launch scene holds it, its adapters below it in reverse order so that
    // the walk order cannot stand in for the mediation order.
    void openHost(int buildIndex) {
        open(buildIndex, [this](engine::Engine& en) {
            engine::Object& host = en.createObject(ads::kAdHostName);
            mediation = &host.add<AdCallScriptBannerAll>();
            engine::Object* parent = &host;
            for (int i = 2; i >= 0; --i) {
                // Each new object becomes the parent of the next, so the adapters form a chain
                // with Orvia's nearest the host and AdMob's deepest.
                parent = &en.createObject("Ads" + std::to_string(i), parent);
                banners[i] = &parent->add<FakeBanner>(kAllNetworks[i], calls);
            }
        });
    }

    void setLoaded(bool admob, bool applovin, bool orvia) {
        banners[0]->loaded = admob;
        banners[1]->loaded = applovin;
        banners[2]->loaded = orvia;
    }
};

TEST_F(BannerTest, ShowPutsUpTheFirstLoadedInOrderAdMobAppLovinOrvia) {
    openHost(1);
    struct Case {
        bool admob, applovin, orvia;
        Calls shown;
    };
    const Case cases[] = {
        {true, true, true, {"show AdMob"}},
        {true, true, false, {"show AdMob"}},
        {false, true, true, {"show AppLovin"}},
        {false, false, true, {"show Orvia"}},
        {false, false, false, {}},
    };
    for (const Case& c : cases) {
        setLoaded(c.admob, c.applovin, c.orvia);
        mediation->ShowAllBannerAds();
        EXPECT_EQ(takeCalls(), c.shown) << c.admob << c.applovin << c.orvia;
    }
    // Finding no loaded banner, as in the last case, is silent too.
    EXPECT_TRUE(e.log().lines().empty());
}

// Only AdMob was shown, but Orvia is hidden as well because it is loaded; AppLovin is skipped
// because it is not.
TEST_F(BannerTest, HideReachesEveryLoadedBannerShownOrNot) {
    openHost(1);
    setLoaded(true, false, true);
    mediation->ShowAllBannerAds();
    takeCalls();
    mediation->HideAllBannerAds();
    EXPECT_EQ(takeCalls(), (Calls{"hide AdMob", "hide Orvia"}));
    setLoaded(false, false, false);
    mediation->HideAllBannerAds();
    EXPECT_TRUE(takeCalls().empty());
}

TEST_F(BannerTest, LaunchSceneShowsOnceFourSecondsAfterTheFirstFrame) {
    openHost(0);
    setLoaded(false, false, true);
    // Opening the scene has already run the first frame, so this stops one step short of the four
    // seconds and the next step must trigger the show.
    runFor(4 - kStep);
    EXPECT_TRUE(calls.empty());
    e.step(kStep);
    EXPECT_EQ(takeCalls(), Calls{"show Orvia"});
    // Ten more seconds without a call show that the timer does not repeat.
    runFor(10);
    EXPECT_TRUE(calls.empty());
}

TEST_F(BannerTest, OtherScenesScheduleNothing) {
    openHost(2);
    setLoaded(true, true, true);
    runFor(10);
    EXPECT_TRUE(calls.empty());
}

TEST_F(BannerTest, MissingAdaptersCountAsNotLoaded) {
    engine::Object& bare = e.createObject("BareHost");
    auto& lone = bare.add<AdCallScriptBannerAll>();
    lone.ShowAllBannerAds();
    lone.HideAllBannerAds();
    // Added after the mediation has already been called without adapters, so the next call must
    // look again and not rely on an earlier empty result.
    bare.add<FakeBanner>(Network::Orvia, calls).loaded = true;
    lone.ShowAllBannerAds();
    lone.HideAllBannerAds();
    EXPECT_EQ(takeCalls(), (Calls{"show Orvia", "hide Orvia"}));
}

// The guarded functions receive only the engine and have to find the host themselves. The show
// picks one banner, while the hide reaches both loaded ones.
TEST_F(BannerTest, GuardedCallsReachTheHost) {
    openHost(1);
    setLoaded(true, true, false);
    ads::guardedShowAllBannerAds(e);
    ads::guardedHideAllBannerAds(e);
    EXPECT_EQ(takeCalls(), (Calls{"show AdMob", "hide AdMob", "hide AppLovin"}));
}

}  // namespace
