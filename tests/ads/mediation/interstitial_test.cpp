/*
 * Checks which network an interstitial request shows. A request takes one of two network orders by
 * a random draw, with a separate pair of orders for isAmazon, and shows the first loaded network
 * in it alone. The fake adapters record each show in the shared calls list; request() seeds the
 * engine's random source for the wanted draw, makes the request and empties the list. The last
 * test goes through the guarded call that game code uses.
 */
#include <gtest/gtest.h>

#include <climits>
#include <sstream>

#include "MediationFixture.h"
#include "ads/mediation/AdCallScriptsInterstitialAll.h"
#include "ads/mediation/AddsIdsAll.h"
#include "ads/mediation/GuardedAdCall.h"

using namespace mediation_test;
using ads::AdCallScriptsInterstitialAll;

namespace {

// The host with its adapters at different depths below it, and a loaded Orvia adapter outside it
// that the mediation must never reach.
class InterstitialTest : public MediationTest {
  protected:
    engine::Object* host = nullptr;
    AdCallScriptsInterstitialAll* mediation = nullptr;
    ads::AddsIdsAll* ids = nullptr;
    FakeInterstitial* admob = nullptr;
    FakeInterstitial* applovin = nullptr;
    FakeInterstitial* orvia = nullptr;

    void SetUp() override {
        MediationTest::SetUp();
        host = &e.createObject(ads::kAdHostName);
        mediation = &host->add<AdCallScriptsInterstitialAll>();
        ids = &host->add<ads::AddsIdsAll>();
        admob = &host->add<FakeInterstitial>(Network::AdMob, calls);
        engine::Object& child = e.createObject("AppLovinAds", host);
        applovin = &child.add<FakeInterstitial>(Network::AppLovin, calls);
        orvia = &e.createObject("OrviaAds", &child).add<FakeInterstitial>(Network::Orvia, calls);
        // Loaded from the start, and Orvia appears in each order, so a search that went beyond the
        // host would record a show even with mask 0.
        e.createObject("Elsewhere").add<FakeInterstitial>(Network::Orvia, calls).loaded = true;
    }

    // One bit per network: 1 for AdMob, 2 for AppLovin, 4 for Orvia. Mask 5 loads AdMob and Orvia.
    void setLoaded(int mask) {
        admob->loaded = mask & 1;
        applovin->loaded = mask & 2;
        orvia->loaded = mask & 4;
    }

    Calls request(int draw) {
        // Seeded right before the request, so that the request's first draw gives the wanted row.
        e.random().seed(seedForDraw(draw));
        mediation->ShowAllInterstitialAds();
        return takeCalls();
    }
};

struct Row {
    bool amazon;
    int draw;
    const char* order;  // networks in the order the request tries them
};
constexpr Row kOrderTable[] = {
    {false, 0, "Orvia AdMob AppLovin"},
    {false, 1, "AdMob Orvia AppLovin"},
    {true, 0, "AdMob AppLovin Orvia"},
    {true, 1, "AppLovin AdMob Orvia"},
};

TEST_F(InterstitialTest, FirstLoadedNetworkOfTheDrawnRowIsShownAlone) {
    for (const Row& row : kOrderTable) {
        for (int mask = 0; mask < 8; ++mask) {
            ids->isAmazon = row.amazon;
            setLoaded(mask);
            std::string expected;
            std::istringstream order(row.order);
            // Stops at the first loaded name. For "Orvia AdMob AppLovin" with mask 3, Orvia is
            // passed over, AdMob matches bit 1, and "show AdMob" is expected with AppLovin never
            // reached. Mask 0 leaves the text empty, and no call may be recorded.
            for (std::string n; expected.empty() && order >> n;) {
                const int bit = n == "AdMob" ? 1 : n == "AppLovin" ? 2 : 4;
                if (mask & bit) expected = "show " + n;
            }
            SCOPED_TRACE(std::string(row.order) + ", loaded mask " + std::to_string(mask));
            EXPECT_EQ(request(row.draw), expected.empty() ? Calls{} : Calls{expected});
        }
    }
    EXPECT_TRUE(e.log().lines().empty());
}

TEST_F(InterstitialTest, StaleFlagOfTheChosenNetworkEndsTheRequest) {
    // AdMob just showed its ad; its flag stays up while the next one loads.
    setLoaded(1 | 2 | 4);
    // Both requests end at AdMob although the other two are loaded: the request trusts the flag
    // and does not move on to the next network.
    EXPECT_EQ(request(1), Calls{"show AdMob"});
    EXPECT_EQ(request(1), Calls{"show AdMob"});
}

TEST_F(InterstitialTest, OneDrawPerRequest) {
    setLoaded(2);  // only the last network of the row: all three are looked at
    const std::uint64_t seed = 5;
    // The probe starts from the same seed and draws once. If the request drew a second time, say
    // once per network, the two sequences would be out of step, and the next numbers, taken from a
    // wide range, would differ.
    engine::Random probe(seed);
    probe.range(0, 2);
    e.random().seed(seed);
    mediation->ShowAllInterstitialAds();
    EXPECT_EQ(e.random().range(0, INT_MAX), probe.range(0, INT_MAX));
}

TEST_F(InterstitialTest, MissingAdaptersCountAsNotLoaded) {
    engine::Object& bare = e.createObject("BareHost");
    auto& lone = bare.add<AdCallScriptsInterstitialAll>();  // no identifier holder either
    bare.add<FakeInterstitial>(Network::AppLovin, calls).loaded = true;
    // Both draws must end at AppLovin, the last name in each order used without isAmazon, after
    // two networks that have no adapter here.
    for (int draw : {0, 1}) {
        e.random().seed(seedForDraw(draw));
        lone.ShowAllInterstitialAds();
        EXPECT_EQ(takeCalls(), Calls{"show AppLovin"});
    }
    engine::Object& empty = e.createObject("EmptyHost");
    empty.add<AdCallScriptsInterstitialAll>().ShowAllInterstitialAds();
    EXPECT_TRUE(takeCalls().empty());
}

// The guarded ad call, as every game caller uses it.
TEST_F(InterstitialTest, GuardedCallNeedsTheHostAndTheInternet) {
    setLoaded(1 | 2 | 4);

    // The two refusals differ: a host that is switched off is passed over silently, while a
    // missing connection leaves a line in the log.
    host->setSwitchedOn(false);
    ads::guardedShowAllInterstitialAds(e);
    EXPECT_TRUE(takeCalls().empty());
    EXPECT_TRUE(e.log().lines().empty());

    host->setSwitchedOn(true);
    e.app().setInternetReachable(false);
    ads::guardedShowAllInterstitialAds(e);
    EXPECT_TRUE(takeCalls().empty());
    EXPECT_EQ(e.log().lines(), std::vector<std::string>{"Put your functionality here"});

    e.app().setInternetReachable(true);
    ads::guardedShowAllInterstitialAds(e);
    // Only the number of calls is checked, because no seed is set here and the draw decides which
    // network shows.
    EXPECT_EQ(takeCalls().size(), 1u);
}

}  // namespace
