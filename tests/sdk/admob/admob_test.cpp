/*
 * Checks the AdMob wrapper against a simulated network, from loading through showing to closing,
 * for banners, interstitials, rewarded and app-open ads. `watch` turns each ad's callbacks into
 * short texts passed to `handOver`, and `after` returns the texts gathered once the given time has
 * passed. Each test compares these texts with the order it expects and looks at the simulator's
 * overlay for what is on screen and at its journal for the calls that were made. Outcomes, viewer
 * behaviour and the connection are set before the load or show they should affect.
 */
#include "sdk/admob/AdMob.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "sdk/admob/AppOpen.h"
#include "sdk/admob/Banner.h"
#include "sdk/admob/Interstitial.h"
#include "sdk/admob/Rewarded.h"
#include "tests/sdk/support/SdkFixture.h"

using namespace sdk::admob;
using sdk::sim::Format;
using sdk::sim::Network;
using sdk::sim::Viewer;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The banner test expects `testMode` in the overlay for this unit. The other tests get by with
// short made-up units such as "b".
const std::string kTestBanner = "ca-app-pub-3940256099942544/6300978111";

class AdMobTest : public SdkFixture {
  protected:
    // A banner, an interstitial or a rewarded ad: the events they share, and a rewarded ad's own.
    template <class Ad>
    void watch(Ad& ad) {
        ad.onLoaded([this] { handOver("loaded"); });
        ad.onFailedToLoad([this](const AdError& e) { handOver("failed " + e.message); });
        ad.onOpening([this] { handOver("opening"); });
        ad.onClosed([this] { handOver("closed"); });
        // The condition is settled at compile time and the branch is dropped for the other ad
        // types, so `Banner` and `Interstitial` need not have these two callbacks.
        if constexpr (std::is_same_v<Ad, Rewarded>) {
            ad.onFailedToShow([this](const AdError& e) {
                handOver("failed to show " + std::string(name(e.code)));
            });
            ad.onEarnedReward([this](const Reward& r) {
                // The cast drops any fraction, which keeps the expected text short: "reward coins
                // 10".
                handOver("reward " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
            });
        }
    }
    // Overload resolution prefers this plain function to the template for an `AppOpen`, whose
    // callbacks have other names. There is no load event among them, because the result of a load
    // goes to the callback given to `AppOpen::load`.
    void watch(AppOpen& ad) {
        ad.onPresented([this] { handOver("presented"); });
        ad.onImpression([this] { handOver("impression"); });
        ad.onPaid([this](const AdValue& v) {
            handOver("paid " + v.currencyCode + " " + std::to_string(v.value));
        });
        ad.onFailedToPresent([this](const AdError& e) {
            handOver("failed to present " + std::string(name(e.code)));
        });
        ad.onDismissed([this] { handOver("dismissed"); });
    }

    // Loads an app-open ad, handed over like its events; a failure is seen as "load failed".
    std::shared_ptr<AppOpen> loadAppOpen() {
        // The load callback and the task it posts both refer to this local, so both have to run
        // before the function returns. That is why the simulator is settled first and the queue
        // drained after it: the callback posts the task that the drain then runs. On failure the
        // pointer stays null.
        std::shared_ptr<AppOpen> loaded;
        AppOpen::load(engine, "open", Orientation::LandscapeLeft, RequestBuilder().build(),
                      [this, &loaded](std::shared_ptr<AppOpen> ad, std::optional<AdError> error) {
                          if (error) handOver("load failed " + error->message);
                          queue.post([&loaded, ad] { loaded = ad; });
                      });
        sim.settle();
        queue.drain();
        return loaded;
    }
};

}  // namespace

TEST_F(AdMobTest, ALoadedBannerIsOnScreenUntilHiddenAndATapOpensAndClosesIt) {
    Banner banner(engine, kTestBanner, BannerSize::Smart, BannerPosition::Bottom);
    watch(banner);
    banner.load(RequestBuilder().addKeyword("game").build());
    EXPECT_THAT(after(0), ElementsAre("loaded"));
    // The overlay rectangle is in fractions of the screen: a bottom banner starts at 0.9 and is
    // 0.1 high. The taps below at y = 0.95 therefore hit its middle, and a `false` from `tap`
    // means that nothing was there to take it.
    auto overlay = sim.overlay();
    ASSERT_EQ(overlay.banners.size(), 1u);
    EXPECT_EQ(overlay.banners[0].rect, (sdk::sim::Rect{0, 0.9f, 1, 0.1f}));
    EXPECT_TRUE(overlay.banners[0].testMode);
    EXPECT_EQ(overlay.banners[0].unit, kTestBanner);

    banner.hide();
    EXPECT_FALSE(sim.overlay().shows(Network::AdMob, Format::Banner));
    EXPECT_FALSE(sim.tap(0.5f, 0.95f));
    banner.show();
    EXPECT_TRUE(sim.tap(0.5f, 0.95f));
    EXPECT_THAT(after(0), ElementsAre("opening", "closed"));

    banner.destroy();
    EXPECT_FALSE(sim.overlay().shows(Network::AdMob, Format::Banner));
    // The journal lists calls made to the network in order. The two taps leave no entry, and the
    // position and size appear as their enum numbers.
    EXPECT_THAT(sim.journal(),
                ElementsAre("admob banner create " + kTestBanner + " size=0 position=1",
                            "admob banner load " + kTestBanner + " keywords=game",
                            "admob banner hide " + kTestBanner, "admob banner show " + kTestBanner,
                            "admob banner destroy " + kTestBanner));
}

TEST_F(AdMobTest, EveryFormatReportsEachKindOfLoadFailureWithTheSdksText) {
    const struct {
        const char* cause;  // a queued outcome, or "offline"
        const char* text;
    } causes[] = {
        {"fail", "NoFill: no ad to show"},
        {"InvalidRequest", "InvalidRequest: the ad request was invalid"},
        {"Internal", "Internal: something went wrong inside the SDK"},
        {"offline", "NoConnection: no internet connection"},
    };
    Banner banner(engine, "b", BannerSize::Smart, BannerPosition::Top);
    Interstitial interstitial(engine, "i");
    Rewarded rewarded(engine, "r");
    watch(banner);
    watch(interstitial);
    watch(rewarded);
    for (const auto& c : causes) {
        // Set anew in each pass. Offline passes queue no outcome, as the failure then comes from
        // the connection.
        online = std::string(c.cause) != "offline";
        for (Format f : {Format::Banner, Format::Interstitial, Format::Rewarded, Format::AppOpen})
            if (online) queueOutcome(Network::AdMob, f, c.cause);
        // Each online pass queues one outcome for each of the four formats and makes one load for
        // each: three here and the fourth in `loadAppOpen`. An extra load in the loop would have
        // no outcome of its own.
        banner.load({});
        interstitial.load({});
        rewarded.load({});
        const std::string failed = std::string("failed ") + c.text;
        EXPECT_THAT(after(0), ElementsAre(failed, failed, failed)) << c.cause;
        // The app-open failure is gathered separately, after the three others have been taken out
        // by `after`.
        EXPECT_EQ(loadAppOpen(), nullptr);
        EXPECT_THAT(after(0), ElementsAre(std::string("load failed ") + c.text));
    }
    EXPECT_FALSE(interstitial.isLoaded());
    EXPECT_FALSE(sim.overlay().shows(Network::AdMob, Format::Banner));
}

TEST_F(AdMobTest, AnInterstitialOpensAndClosesOnceAndThenIsNoLongerLoaded) {
    Interstitial ad(engine, "i");
    watch(ad);
    ad.load({});
    EXPECT_THAT(after(0), ElementsAre("loaded"));
    EXPECT_TRUE(ad.isLoaded());
    ad.show();
    EXPECT_THAT(after(0), ElementsAre("opening"));
    // The ad counts as used from the moment it opens, not when it closes.
    EXPECT_FALSE(ad.isLoaded());
    ad.show();  // used up: nothing
    EXPECT_TRUE(sim.overlay().shows(Network::AdMob, Format::Interstitial));
    // Only "closed" arrives, which also shows that the second `show` caused no further "opening".
    EXPECT_THAT(after(3), ElementsAre("closed"));
    EXPECT_FALSE(sim.overlay().fullScreen);
}

TEST_F(AdMobTest, ARewardedAdRewardsOnlyAViewerWhoWatchesToTheEnd) {
    const struct {
        const char* viewer;
        std::vector<std::string> events;
    } cases[] = {
        {"watch", {"opening", "reward coins 10", "closed"}},
        {"click", {"opening", "reward coins 10", "closed"}},
        {"close 4", {"opening", "reward coins 10", "closed"}},
        {"skip", {"opening", "closed"}},
        {"close 2", {"opening", "closed"}},
    };
    Rewarded ad(engine, "r");
    watch(ad);
    // The same object goes through all five rounds, so each round also shows that an ad can be
    // loaded again after it has been closed.
    for (const auto& c : cases) {
        sim.setViewer(Viewer::parse(c.viewer));
        ad.load({});
        EXPECT_THAT(after(0), ElementsAre("loaded"));
        ad.show();
        EXPECT_EQ(after(10), c.events) << c.viewer;
    }
}

TEST_F(AdMobTest, ARewardedShowFailsWhenNotLoadedOrWhenTheNetworkRefusesIt) {
    Rewarded ad(engine, "r");
    watch(ad);
    ad.show();
    EXPECT_THAT(after(0), ElementsAre("failed to show NotReady"));
    ad.load({});
    // Takes the "loaded" text out of the way, so the next comparison holds only what the refused
    // show reports.
    after(0);
    queueOutcome(Network::AdMob, Format::Rewarded, "ShowFailed");
    ad.show();
    EXPECT_THAT(after(0), ElementsAre("failed to show ShowFailed"));
    EXPECT_TRUE(ad.isLoaded());  // a refused show leaves the ad for a later one
}

TEST_F(AdMobTest, AnAppOpenAdLoadsThroughItsResultAndPresentsOnce) {
    const auto ad = loadAppOpen();
    ASSERT_NE(ad, nullptr);
    // Callbacks are attached after loading but before `show`, which is early enough because the
    // events being checked start with the presentation.
    watch(*ad);
    ad->show();
    EXPECT_THAT(after(0), ElementsAre("presented", "impression", "paid USD 2500"));
    EXPECT_TRUE(sim.overlay().shows(Network::AdMob, Format::AppOpen));
    EXPECT_THAT(after(3), ElementsAre("dismissed"));
    ad->show();
    // The ad is spent after one presentation, and a second `show` reports a failure, unlike an
    // interstitial's, which reports nothing.
    EXPECT_THAT(after(0), ElementsAre("failed to present NotReady"));
    EXPECT_EQ(sim.journal().front(), "admob appopen load open orientation=1 keywords=");
}

TEST_F(AdMobTest, ADestroyedOrDroppedAdIsNeverCalledAgain) {
    auto banner = std::make_unique<Banner>(engine, "b", BannerSize::Standard, BannerPosition::Top);
    Interstitial interstitial(engine, "i");
    auto rewarded = std::make_unique<Rewarded>(engine, "r");
    watch(*banner);
    watch(interstitial);
    watch(*rewarded);
    banner->load({});
    interstitial.load({});
    rewarded->load({});
    // The ads go away while their load results are still to be delivered, two by destruction and
    // one through `destroy` on an object that lives on. None of the three callbacks may run
    // afterwards.
    banner.reset();
    interstitial.destroy();
    rewarded.reset();
    EXPECT_THAT(after(0), IsEmpty());
    EXPECT_FALSE(interstitial.isLoaded());

    auto appOpen = loadAppOpen();
    watch(*appOpen);
    appOpen->show();
    // Discards the texts of the presentation, so that the last check sees only what follows
    // `destroy`. Left alone, the ad would report "dismissed" within these 3 s.
    after(0);
    appOpen->destroy();  // while on screen
    EXPECT_THAT(after(3), IsEmpty());
}

TEST_F(AdMobTest, TheAppStateNotifierFollowsFocusUntilUnregistered) {
    auto registration =
        onAppStateChanged(engine, [this](AppState s) { handOver(std::string(name(s))); });
    sim.setFocus(false);
    sim.setFocus(true);
    EXPECT_THAT(after(0), ElementsAre("Background", "Foreground"));
    // The returned object keeps the subscription alive, so dropping it has to end the
    // notifications, as the next loss of focus shows.
    registration.reset();
    sim.setFocus(false);
    EXPECT_THAT(after(0), IsEmpty());
}

TEST_F(AdMobTest, InitialisationCompletesOnTheSdkThreadAndTheExecutorRunsOnTheMainThread) {
    setPauseAppOnBackground(engine, true);
    initialize(engine, [this](const InitStatus&) {
        handOver("initialised");
        // `note` is called directly here, whereas the outer callback goes through `handOver`,
        // because the task given to `runOnMainThread` is meant to be on the main thread already.
        runOnMainThread(engine, [this] { note("executed"); });
    });
    EXPECT_THAT(after(0), ElementsAre("initialised", "executed"));
    EXPECT_THAT(sim.journal(),
                ElementsAre("admob pause-app-on-background true", "admob initialize"));
}
