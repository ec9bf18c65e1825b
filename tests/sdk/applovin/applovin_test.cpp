/*
 * Checks the AppLovin wrapper, whose calls are free functions taking the engine and a unit name
 * instead of ad objects. Events therefore come through handler sets registered for a whole format,
 * and each callback is told the unit it concerns. The helpers build handler sets that turn events
 * into short texts, which `after` returns for comparison. A registration lasts as long as the
 * object returned for it, so tests keep that object in a local variable until the events have
 * arrived.
 */
#include "sdk/applovin/AppLovin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/applovin/Banner.h"
#include "sdk/applovin/Interstitial.h"
#include "sdk/applovin/Rewarded.h"
#include "tests/sdk/support/SdkFixture.h"

using namespace sdk::applovin;
using sdk::sim::Format;
using sdk::sim::Network;
using sdk::sim::Viewer;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class AppLovinTest : public SdkFixture {
  protected:
    // The tag goes in front of each text, so that two sets registered together can be told apart.
    // It is captured by copy, since the handlers are called after this function has returned.
    BannerHandlers bannerHandlers(const std::string& tag = "") {
        // Designated initialisers have to follow the order in which `BannerHandlers` declares its
        // members; a handler added here must go in its declared place.
        return {.onLoaded = [this, tag](const std::string& unit,
                                        const AdInfo&) { handOver(tag + "loaded " + unit); },
                .onLoadFailed =
                    [this, tag](const std::string& unit, const ErrorInfo& e) {
                        handOver(tag + "load failed " + unit + " " + name(e.code));
                    },
                .onClicked = [this, tag](const std::string& unit,
                                         const AdInfo&) { handOver(tag + "clicked " + unit); },
                .onRevenuePaid = [this, tag](const std::string& unit,
                                             const AdInfo&) { handOver(tag + "revenue " + unit); }};
    }

    // The handlers interstitials and rewarded ads share.
    template <class Handlers>
    Handlers fullScreenHandlers() {
        // Interstitial and rewarded handlers are separate types, so the members are assigned by
        // name and the template fits any type that has these six.
        Handlers h;
        h.onLoaded = [this](const std::string& unit, const AdInfo&) { handOver("loaded " + unit); };
        h.onLoadFailed = [this](const std::string& unit, const ErrorInfo& e) {
            handOver("load failed " + unit + " " + name(e.code));
        };
        h.onDisplayed = [this](const std::string&, const AdInfo&) { handOver("displayed"); };
        h.onClicked = [this](const std::string&, const AdInfo&) { handOver("clicked"); };
        h.onHidden = [this](const std::string&, const AdInfo&) { handOver("hidden"); };
        h.onDisplayFailed = [this](const std::string&, const ErrorInfo& e, const AdInfo&) {
            handOver("display failed " + name(e.code));
        };
        return h;
    }

    RewardedHandlers rewardedHandlers() {
        // Starts from the shared set and adds what is checked for rewarded ads alone: the payment
        // and the reward.
        auto h = fullScreenHandlers<RewardedHandlers>();
        h.onRevenuePaid = [this](const std::string&, const AdInfo&) { handOver("revenue"); };
        h.onReceivedReward = [this](const std::string&, const Reward& r, const AdInfo&) {
            handOver("reward " + r.label + " " + std::to_string(r.amount));
        };
        return h;
    }
};

}  // namespace

TEST(AppLovinErrorCode, NamesAndNumbersAndAnUnlistedCodeAsItsNumber) {
    EXPECT_EQ(name(ErrorCode::NoFill), "NoFill");
    EXPECT_EQ(static_cast<int>(ErrorCode::NoFill), 204);
    EXPECT_EQ(static_cast<int>(ErrorCode::DontKeepActivitiesEnabled), -5602);
    EXPECT_EQ(name(ErrorCode::FullscreenAdNotReady), "FullscreenAdNotReady");
    // An `enum class` has a fixed underlying type, so the cast keeps a number that no enumerator
    // stands for. `name` then falls back to its digits, while the reverse lookup answers an
    // unknown name with `nullopt`.
    EXPECT_EQ(name(static_cast<ErrorCode>(-42)), "-42");
    EXPECT_EQ(errorCodeNamed("NoNetwork"), ErrorCode::NoNetwork);
    EXPECT_EQ(errorCodeNamed("Nope"), std::nullopt);
}

TEST_F(AppLovinTest, TheSdkStartsWithTheKeyAndCallsTheInitialisedHandlers) {
    // Registered before `initialize`, so the handler is in place when the SDK reports that it has
    // started.
    auto registration =
        onSdkInitialized(engine, [this](const Configuration&) { handOver("initialised"); });
    setSdkKey(engine, "secret-key");
    initialize(engine);
    showMediationDebugger(engine);
    EXPECT_THAT(after(0), ElementsAre("initialised"));
    EXPECT_EQ(sdkKey(engine), "secret-key");
    // The journal records that a key was set but not its text; the value itself is checked through
    // `sdkKey`.
    EXPECT_THAT(sim.journal(), ElementsAre("applovin set-sdk-key", "applovin initialize",
                                           "applovin mediation-debugger"));
}

TEST_F(AppLovinTest, ABannerStaysOutOfSightUntilShownAndHideKeepsItForTheNextShow) {
    auto registration = addBannerHandlers(engine, bannerHandlers());
    createBanner(engine, "top", BannerPosition::TopCenter);
    // Creating the banner is enough to load it, without a separate call, yet nothing is on screen.
    // The revenue event follows only when it is first shown.
    EXPECT_THAT(after(0), ElementsAre("loaded top"));
    EXPECT_FALSE(sim.overlay().shows(Network::AppLovin, Format::Banner));
    showBanner(engine, "top");
    EXPECT_THAT(after(0), ElementsAre("revenue top"));
    ASSERT_EQ(sim.overlay().banners.size(), 1u);
    EXPECT_EQ(sim.overlay().banners[0].anchor, sdk::sim::Anchor::Top);
    EXPECT_EQ(sim.overlay().banners[0].rect, (sdk::sim::Rect{0, 0, 1, 0.1f}));
    // The banner covers the top tenth of the screen, from y = 0 to 0.1, so a tap at 0.05 lands in
    // its middle.
    EXPECT_TRUE(sim.tap(0.5f, 0.05f));
    EXPECT_THAT(after(0), ElementsAre("clicked top"));
    hideBanner(engine, "top");
    EXPECT_FALSE(sim.overlay().shows(Network::AppLovin, Format::Banner));
    // No second create is needed after hiding: the journal below ends with a show straight after
    // the hide.
    showBanner(engine, "top");
    EXPECT_TRUE(sim.overlay().shows(Network::AppLovin, Format::Banner));
    EXPECT_THAT(sim.journal(),
                ElementsAre("applovin banner create top position=1", "applovin banner show top",
                            "applovin banner hide top", "applovin banner show top"));
}

TEST_F(AppLovinTest, LoadFailuresCarryTheNetworksErrorCode) {
    const struct {
        const char* cause;  // a queued outcome, or "offline"
        const char* code;
    } causes[] = {
        {"fail", "NoFill"}, {"NetworkTimeout", "NetworkTimeout"}, {"offline", "NoNetwork"}};
    // All three registrations have to stay in scope through the loop, as each pass expects one
    // failure from every format.
    auto banners = addBannerHandlers(engine, bannerHandlers());
    auto interstitials =
        addInterstitialHandlers(engine, fullScreenHandlers<InterstitialHandlers>());
    auto rewarded = addRewardedHandlers(engine, rewardedHandlers());
    for (const auto& c : causes) {
        online = std::string(c.cause) != "offline";
        if (online)
            for (Format f : {Format::Banner, Format::Interstitial, Format::Rewarded})
                queueOutcome(Network::AppLovin, f, c.cause);
        // Calling this again with the same unit starts a fresh load, so each of the three passes
        // gets a banner result of its own.
        createBanner(engine, "b", BannerPosition::BottomCenter);
        loadInterstitial(engine, "i");
        loadRewarded(engine, "r");
        const std::string code = c.code;
        // The order matters here: results arrive in the order in which the loads were started.
        EXPECT_THAT(after(0), ElementsAre("load failed b " + code, "load failed i " + code,
                                          "load failed r " + code));
    }
    EXPECT_FALSE(isInterstitialReady(engine, "i"));
    EXPECT_FALSE(isRewardedReady(engine, "r"));
}

TEST_F(AppLovinTest, AnInterstitialIsReadyUntilShownAndTellsWhenItIsClosed) {
    auto registration = addInterstitialHandlers(engine, fullScreenHandlers<InterstitialHandlers>());
    showInterstitial(engine, "i");
    // Showing without a loaded ad is answered through the display-failed callback instead of being
    // ignored.
    EXPECT_THAT(after(0), ElementsAre("display failed FullscreenAdNotReady"));
    loadInterstitial(engine, "i");
    EXPECT_THAT(after(0), ElementsAre("loaded i"));
    EXPECT_TRUE(isInterstitialReady(engine, "i"));
    // Readiness is kept for each unit, so loading "i" makes no other unit ready.
    EXPECT_FALSE(isInterstitialReady(engine, "other"));
    showInterstitial(engine, "i");
    EXPECT_THAT(after(0), ElementsAre("displayed"));
    EXPECT_FALSE(isInterstitialReady(engine, "i"));
    EXPECT_THAT(after(3), ElementsAre("hidden"));

    loadInterstitial(engine, "i");
    // Removes the "loaded i" text before the refused show is checked.
    after(0);
    queueOutcome(Network::AppLovin, Format::Interstitial, "AdDisplayFailed");
    showInterstitial(engine, "i");
    EXPECT_THAT(after(0), ElementsAre("display failed AdDisplayFailed"));
    // A refused display doesn't use the ad up, whereas the successful one above ended its
    // readiness at once.
    EXPECT_TRUE(isInterstitialReady(engine, "i"));
}

TEST_F(AppLovinTest, ARewardedAdRewardsTheViewerWhoWatchesToTheEnd) {
    const struct {
        const char* viewer;
        std::vector<std::string> events;
    } cases[] = {
        {"watch", {"displayed", "revenue", "reward coins 10", "hidden"}},
        {"click", {"displayed", "revenue", "clicked", "reward coins 10", "hidden"}},
        {"skip", {"displayed", "revenue", "hidden"}},
    };
    auto registration = addRewardedHandlers(engine, rewardedHandlers());
    for (const auto& c : cases) {
        sim.setViewer(Viewer::parse(c.viewer));
        loadRewarded(engine, "r");
        EXPECT_THAT(after(0), ElementsAre("loaded r"));
        showRewarded(engine, "r");
        EXPECT_EQ(after(10), c.events) << c.viewer;
    }
}

TEST_F(AppLovinTest, EveryRegistrationGetsEachEventOnceAndAnUndoneOneNone) {
    auto first = addBannerHandlers(engine, bannerHandlers("1 "));
    auto second = addBannerHandlers(engine, bannerHandlers("2 "));
    createBanner(engine, "b", BannerPosition::TopLeft);
    // Both sets hear of the same load, in the order in which they were registered.
    EXPECT_THAT(after(0), ElementsAre("1 loaded b", "2 loaded b"));
    createBanner(engine, "b", BannerPosition::TopLeft);
    // The registration is dropped after the load has been requested but before its result is
    // delivered, and the first set still hears nothing.
    first.reset();
    EXPECT_THAT(after(0), ElementsAre("2 loaded b"));
    { auto moved = std::move(second); }
    // Moving `second` passed the registration on to `moved`, and the end of that block undid it. A
    // load now finds no handlers, so the move neither duplicated the registration nor left it
    // behind.
    createBanner(engine, "b", BannerPosition::TopLeft);
    EXPECT_THAT(after(0), IsEmpty());
}
