// A placement's retries of its networks' failed loads: off, each network as its SDK does; on, a
// bounded exponential back-off with jitter from a stream of its own, the children's quick-retry
// limit kept.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <string>

#include "ads/admob/AdmobAddBannerCall.h"
#include "ads/admob/AdmobAddInstertialCall.h"
#include "ads/admob/AdmobRewardedAdScript.h"
#include "ads/applovin/AppLovinAddBannerCall.h"
#include "ads/applovin/AppLovinAddInstertialCall.h"
#include "ads/mediation/AdAudience.h"
#include "ads/mediation/AdCallScriptBannerAll.h"
#include "ads/mediation/AdCallScriptsInterstitialAll.h"
#include "ads/mediation/LoadRetry.h"
#include "ads/mediation/RewardedAdCallScriptAll.h"
#include "ads/orvia/OrviaAddBannerCall.h"
#include "ads/orvia/OrviaAddInstertialCall.h"
#include "tests/ads/AdKitScene.h"

using ads::Audience;
using ads::LoadRetrySettings;
using sdk::sim::Format;
using sdk::sim::Network;

namespace {

// Quarter-second frames keep every due time exact: a failure is handled one frame after its
// load went out, so each gap is the wait plus one frame.
constexpr double kFrame = 0.25;

class LoadRetry : public adkit::AdKitScene {
  protected:
    // The host with AdMob's, AppLovin's and Orvia's interstitial side and AdMob's banner, and a
    // rewarded host with AdMob's rewarded adapter; `settings` set on the placement of `format`.
    void start(Audience audience, Format format, const LoadRetrySettings& settings) {
        e.runState<ads::AudienceChoice>().audience = audience;
        engine::Object& host = makeHost();
        LoadRetrySettings& banners = host.add<ads::AdCallScriptBannerAll>();
        LoadRetrySettings& interstitials = host.add<ads::AdCallScriptsInterstitialAll>();
        engine::Object& admob = e.createObject("AdMob", &host);
        admob.add<ads::AdmobAddBannerCall>();
        admob.add<ads::AdmobAddInstertialCall>();
        e.createObject("AppLovin", &host).add<ads::AppLovinAddInstertialCall>();
        e.createObject("Orvia", &host).add<ads::OrviaAddInstertialCall>();
        engine::Object& rewarded = makeRewardedHost(false);
        rewarded.add<ads::AdmobRewardedAdScript>();
        LoadRetrySettings& rewards = *rewarded.get<ads::RewardedAdCallScriptAll>();
        (format == Format::Banner         ? banners
         : format == Format::Interstitial ? interstitials
                                          : rewards) = settings;
    }

    // The game times of the journal lines starting with `prefix` over `seconds`.
    std::vector<double> loadTimes(const std::string& prefix, double seconds) {
        std::vector<double> times;
        for (long i = std::lround(seconds / kFrame); i > 0; --i) {
            const std::size_t before = sim.journal().size();
            e.step(kFrame);
            for (const std::string& line : journalFrom(before))
                if (line.starts_with(prefix)) times.push_back(e.time().time());
        }
        return times;
    }

    // The host with the banner and interstitial placements, the banner refreshing every
    // `interval` seconds, and each of `networks` with its interstitial and banner adapters on a
    // child of its own.
    ads::AdCallScriptBannerAll& bannerHost(float interval,
                                           std::initializer_list<Network> networks) {
        engine::Object& host = makeHost();
        auto& banners = host.add<ads::AdCallScriptBannerAll>();
        banners.refreshInterval = interval;
        host.add<ads::AdCallScriptsInterstitialAll>();
        for (const Network network : networks) {
            engine::Object& adapters = e.createObject(std::string(sdk::sim::name(network)), &host);
            if (network == Network::AdMob) {
                adapters.add<ads::AdmobAddInstertialCall>();
                adapters.add<ads::AdmobAddBannerCall>();
            }
            if (network == Network::AppLovin) {
                adapters.add<ads::AppLovinAddInstertialCall>();
                adapters.add<ads::AppLovinAddBannerCall>();
            }
            if (network == Network::Orvia) {
                adapters.add<ads::OrviaAddInstertialCall>();
                adapters.add<ads::OrviaAddBannerCall>();
            }
        }
        return banners;
    }
};

LoadRetrySettings retries(float first, float most, int attempts = 0, float jitter = 0) {
    return {true, first, most, attempts, jitter};
}

}  // namespace

TEST_F(LoadRetry, EachNetworkRetriesOnlyWhenItsPlacementAsksAndThenOnTheBackOff) {
    struct Case {
        const char* name;
        Audience audience;
        Network network;
        Format format;
        const char* load;  // the journal line of a load, its start
        LoadRetrySettings settings;
        int failures;
        std::vector<double> waits;  // between loads; as many loads as waits + 1
    };
    const Case cases[] = {
        {"AdMob's banner: no retry by default, one load in ten minutes",
         Audience::General,
         Network::AdMob,
         Format::Banner,
         "admob banner load",
         {},
         1,
         {}},
        {"AdMob's banner: 2 s doubling to at most 8 s until it fills",
         Audience::General,
         Network::AdMob,
         Format::Banner,
         "admob banner load",
         retries(2, 8),
         5,
         {2, 4, 8, 8, 8}},
        {"AdMob's interstitial: at most two retries",
         Audience::General,
         Network::AdMob,
         Format::Interstitial,
         "admob interstitial load",
         retries(2, 64, 2),
         3,
         {2, 4}},
        {"AdMob's rewarded: 1 s doubling to 4 s",
         Audience::General,
         Network::AdMob,
         Format::Rewarded,
         "admob rewarded load",
         retries(1, 4),
         4,
         {1, 2, 4, 4}},
        {"AppLovin's interstitial keeps its own 2, 4, 8 s by default",
         Audience::General,
         Network::AppLovin,
         Format::Interstitial,
         "applovin interstitial load",
         {},
         3,
         {2, 4, 8}},
        {"AppLovin's interstitial on the placement's 3 s doubling to 6 s",
         Audience::General,
         Network::AppLovin,
         Format::Interstitial,
         "applovin interstitial load",
         retries(3, 6),
         3,
         {3, 6, 6}},
        {"Orvia's interstitial at once, general: at once every time",
         Audience::General,
         Network::Orvia,
         Format::Interstitial,
         "orvia load orvia-inter",
         retries(0, 0),
         6,
         {0, 0, 0, 0, 0, 0}},
        {"Orvia's interstitial at once, children: the quick-retry limit holds",
         Audience::Children,
         Network::Orvia,
         Format::Interstitial,
         "orvia load orvia-inter",
         retries(0, 0),
         6,
         {0, 0, 0, 0, 2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e.clear();
        queue(c.network, c.format, "fail", c.failures);
        start(c.audience, c.format, c.settings);
        const std::vector<double> times = loadTimes(c.load, 600);
        ASSERT_EQ(times.size(), c.waits.size() + 1);
        for (std::size_t i = 0; i < c.waits.size(); ++i) {
            SCOPED_TRACE("failure " + std::to_string(i + 1));
            EXPECT_DOUBLE_EQ(times[i + 1] - times[i], c.waits[i] + kFrame);
        }
    }
}

TEST_F(LoadRetry, JitterSpreadsEachWaitFromItsOwnStreamAndTheGamesDrawsDoNotMove) {
    queue(Network::AppLovin, Format::Interstitial, "fail", 6);
    start(Audience::General, Format::Interstitial, retries(4, 4, 0, 0.5f));
    const std::vector<double> times = loadTimes("applovin interstitial load", 120);
    ASSERT_EQ(times.size(), 7u);
    bool spread = false;
    for (std::size_t i = 1; i < times.size(); ++i) {
        const double wait = times[i] - times[i - 1] - kFrame;
        EXPECT_GE(wait, 2 - kFrame);
        EXPECT_LE(wait, 6 + kFrame);
        spread = spread || std::abs(wait - 4) > kFrame;
    }
    EXPECT_TRUE(spread);
    EXPECT_EQ(e.random().value(), engine::Random(1).value());  // the game's stream, untouched
}

TEST_F(LoadRetry, NegativeNaNOrAJitterAboveOneIsRefused) {
    const struct {
        LoadRetrySettings settings;
        const char* error;
    } cases[] = {
        {retries(-1, 8), "retryFirstDelay is -1: seconds, so it must be 0 or more"},
        {retries(2, std::nanf("")), "retryMaxDelay is NaN: seconds, so it must be 0 or more"},
        {retries(2, 8, -1),
         "retryMaxAttempts is -1: a number of failures (0: no limit), so it must be 0 or more"},
        {retries(2, 8, 0, 1.5f), "retryJitter is 1.5: a fraction from 0 to 1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.settings.retryError(), std::optional<std::string>(c.error));
    EXPECT_EQ(LoadRetrySettings{}.retryError(), std::nullopt);
}

// Each SDK loads its banner again every refreshInterval seconds after each answer, a failed one
// too, and the banner on screen stays there. None refreshes by default.
TEST_F(LoadRetry, BannersRefreshOnTheirPlacementsIntervalAsTheirSDKsDo) {
    const char* networks[] = {"admob", "applovin", "orvia"};
    for (const float interval : {0.0f, 30.0f}) {
        SCOPED_TRACE(interval);
        e.clear();
        auto& banners = bannerHost(interval, {Network::AdMob, Network::AppLovin, Network::Orvia});
        run(1);
        if (interval > 0) queue(Network::AdMob, Format::Banner, "fail");  // its first refresh
        banners.ShowAllBannerAds();
        std::map<std::string, std::vector<double>> refreshes;
        for (long i = std::lround(100 / kFrame); i > 0; --i) {
            const std::size_t before = sim.journal().size();
            e.step(kFrame);
            for (const std::string& line : journalFrom(before))
                for (const char* network : networks)
                    if (line.starts_with(std::string(network) + " banner refresh"))
                        refreshes[network].push_back(e.time().time());
        }
        for (const char* network : networks) {
            SCOPED_TRACE(network);
            const std::vector<double>& at = refreshes[network];
            if (interval == 0) {
                EXPECT_TRUE(at.empty());
                continue;
            }
            ASSERT_EQ(at.size(), 3u);
            for (std::size_t k = 1; k < at.size(); ++k) EXPECT_NEAR(at[k] - at[k - 1], 30, kFrame);
        }
        EXPECT_TRUE(sim.overlay().shows(Network::AdMob, Format::Banner));
    }
}

// A refresh that fills while the banner is on screen shows a new ad: another impression, paid at
// the profile's eCPM, as each SDK's own refresh is; one that fails, or comes while the banner is
// hidden, adds none.
TEST_F(LoadRetry, ARefreshedBannerOnScreenIsANewImpressionWithItsPaidEvent) {
    struct Case {
        Network network;
        long requests, shows;
    };
    const Case cases[] = {
        {Network::AdMob, 3, 2},
        {Network::AppLovin, 3, 2},
        // Orvia's adapter loads again at once after the failed refresh: a new ad, and its own
        // refresh 30 s later another, before the hide.
        {Network::Orvia, 4, 3},
    };
    for (const auto& [network, requests, shows] : cases) {
        SCOPED_TRACE(sdk::sim::name(network));
        e.clear();
        auto& banners = bannerHost(30, {network});
        run(1);
        const auto before = sim.tally()[{network, Format::Banner}];
        queue(network, Format::Banner, "fail");  // its first refresh, near 30 s
        banners.ShowAllBannerAds();
        run(70, kFrame);  // and a refresh that fills, near 60 s
        banners.HideAllBannerAds();
        run(30, kFrame);  // one more, near 90 s, while hidden
        const auto after = sim.tally()[{network, Format::Banner}];
        EXPECT_EQ(after.requests - before.requests, requests);
        EXPECT_EQ(after.shows - before.shows, shows);
        EXPECT_EQ(after.paidEvents - before.paidEvents, shows);
        EXPECT_DOUBLE_EQ(after.paidValue - before.paidValue, 0.001 * shows);  // 1 $ per thousand
    }
}
