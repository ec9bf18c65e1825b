// The three networks' adapters with the children's audience: every request tagged, AppLovin's
// SDK never started, no app-open ads, and Orvia's quick reloads bounded.
#include <gtest/gtest.h>

#include "ads/admob/AdmobAddBannerCall.h"
#include "ads/admob/AdmobAddInstertialCall.h"
#include "ads/admob/AdmobRewardedAdScript.h"
#include "ads/admob/AppOpenAddScript.h"
#include "ads/applovin/AppLovinAddBannerCall.h"
#include "ads/applovin/AppLovinAddInstertialCall.h"
#include "ads/applovin/AppLovinRewardedAdScript.h"
#include "ads/mediation/AdAudience.h"
#include "ads/orvia/OrviaAddBannerCall.h"
#include "ads/orvia/OrviaAddInstertialCall.h"
#include "ads/orvia/OrviaRewardedAdScript.h"
#include "tests/ads/AdKitScene.h"

using ads::AdAudience;
using ads::Audience;
using sdk::sim::Format;
using sdk::sim::Network;
using sdk::sim::RequestOptions;

namespace {

// Puts the banner, interstitial and rewarded adapters of all three networks into one scene, plus a
// separate app-open component, so that a single start shows which networks are asked for ads and
// with what options. Tests that need a smaller scene build it themselves.
class ChildrenNetworks : public adkit::AdKitScene {
  protected:
    // Every adapter of the three networks, on the host and a rewarded host, and the standalone
    // app-open component.
    void start(Audience audience) {
        engine::Object& host = makeHost();
        // Set before any frame runs, because the first requests already have to carry the
        // children's options.
        host.add<AdAudience>().audience = audience;
        engine::Object& admob = e.createObject("AdMob", &host);
        admob.add<ads::AdmobAddBannerCall>();
        admob.add<ads::AdmobAddInstertialCall>();
        engine::Object& applovin = e.createObject("AppLovin", &host);
        applovin.add<ads::AppLovinAddBannerCall>();
        applovin.add<ads::AppLovinAddInstertialCall>();
        engine::Object& orvia = e.createObject("Orvia", &host);
        orvia.add<ads::OrviaAddBannerCall>();
        orvia.add<ads::OrviaAddInstertialCall>();
        engine::Object& rewarded = makeRewardedHost(false);
        rewarded.add<ads::AdmobRewardedAdScript>();
        rewarded.add<ads::AppLovinRewardedAdScript>();
        rewarded.add<ads::OrviaRewardedAdScript>();
        // Not a child of the host and with its own test-mode settings, so the audience held by the
        // host has to reach a component outside it.
        engine::Object& standalone = e.createObject("Standalone");
        standalone.add<ads::TestModesAllNetworks>();
        standalone.add<ads::AppOpenAddScript>();
        // Long enough for the SDKs that do start to come up and send their first loads.
        run(0.5);
    }
};

// The options a request must carry for children; a default-constructed RequestOptions is the
// untagged form that the general audience expects.
const RequestOptions kChildren{true, "G", true};

}  // namespace

TEST_F(ChildrenNetworks, EveryRequestIsTaggedAndAppLovinAndAppOpenAreNeverReached) {
    start(Audience::Children);
    // The first entry is spelled std::pair so that the list's type can be deduced; the others
    // convert to it. AppLovin is missing because it must send no request at all, which the journal
    // counts below check.
    for (const auto& [network, format] : {std::pair{Network::AdMob, Format::Banner},
                                          {Network::AdMob, Format::Interstitial},
                                          {Network::AdMob, Format::Rewarded},
                                          {Network::Orvia, Format::Banner},
                                          {Network::Orvia, Format::Interstitial},
                                          {Network::Orvia, Format::Rewarded}}) {
        SCOPED_TRACE(std::string(sdk::sim::name(network)) + " " +
                     std::string(sdk::sim::name(format)));
        EXPECT_EQ(sim.latestRequest(network, format), kChildren);
    }
    EXPECT_EQ(journalCountStarting("applovin"), 0);  // its SDK is not even started
    EXPECT_EQ(journalCountStarting("admob appopen"), 0);
    // Returns to the foreground neither request nor show an app-open ad.
    for (int i = 0; i < 2; ++i) {
        sim.setFocus(false);
        run(0.1);
        sim.setFocus(true);
        run(0.1);
    }
    EXPECT_EQ(journalCountStarting("admob appopen"), 0);
    EXPECT_FALSE(sim.overlay().shows(Network::AdMob, Format::AppOpen));
}

TEST_F(ChildrenNetworks, WithTheGeneralAudienceNothingIsTaggedAndEveryNetworkIsReached) {
    start(Audience::General);
    for (const Network network : sdk::sim::kNetworks)
        EXPECT_EQ(sim.latestRequest(network, Format::Interstitial), RequestOptions{});
    // These are the two kinds of request that must be absent with children, so seeing them here
    // shows that the zero counts in the children's test come from the audience and not from the
    // scene.
    EXPECT_GT(journalCountStarting("applovin interstitial load"), 0);
    EXPECT_GT(journalCountStarting("admob appopen load"), 0);
}

TEST_F(ChildrenNetworks, OrviaStopsReloadingAtOnceAfterFiveFailuresAndBacksOffUntilALoad) {
    for (const Audience audience : {Audience::Children, Audience::General}) {
        SCOPED_TRACE(static_cast<int>(audience));
        e.clear();
        // Banner and interstitial each get their own eleven failures, as each adapter counts and
        // waits for itself. The twelfth load of each fills.
        queue(Network::Orvia, Format::Banner, "fail", 11);
        queue(Network::Orvia, Format::Interstitial, "fail", 11);
        // The journal outlives e.clear(), so the second audience must not count the loads of the
        // first.
        const std::size_t from = sim.journal().size();
        // Given through the run state, so this scene needs no AdAudience component.
        e.runState<ads::AudienceChoice>().audience = audience;
        engine::Object& host = makeHost();
        engine::Object& orvia = e.createObject("Orvia", &host);
        orvia.add<ads::OrviaAddBannerCall>();
        orvia.add<ads::OrviaAddInstertialCall>();
        // Loads after the start: 5 at once, then waits of 2, 4, 8, 16, 32 and 64 s; the 12th
        // load fills.
        struct Mark {
            double after;
            long loads;
        };
        const bool children = audience == Audience::Children;
        // The first number is the time since the previous mark, so the checks fall at 0.5, 2.5,
        // 128.5, 192.5 and 692.5 s. With children, loads 6 to 11 go out at about 2, 6, 14, 30, 62
        // and 126 s, and the twelfth after another 64 s, at 190. The general audience spends all
        // twelve within the first half second. The last mark shows that a filled load ends the
        // sequence.
        for (const Mark m : {Mark{0.5, children ? 5 : 12}, Mark{2, children ? 6 : 12},
                             Mark{126, children ? 11 : 12}, Mark{64, 12}, Mark{500, 12}}) {
            run(m.after);
            EXPECT_EQ(journalCount("orvia load orvia-inter", from), m.loads);
            EXPECT_EQ(journalCount("orvia banner load orvia-banner", from), m.loads);
        }
        EXPECT_TRUE(orvia.get<ads::OrviaAddInstertialCall>()->isOrviaAddloaded);
    }
}
