/*
 * Brings the app back to the foreground and checks whether two app-open ad components show a
 * loaded ad or request a new one. The evidence is the simulator's journal of SDK calls and the
 * engine log, both compared as exact text. AdmobAppOpen covers the component that loads an ad at
 * start, StandaloneAppOpen the one that waits for the first return. Outcomes have to be queued
 * before startOnline, because its frames make the first load.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/admob/AppOpenAddScript.h"
#include "tests/ads/admob/AdmobScene.h"

using namespace admob_test;
using sdk::sim::Format;
using sdk::sim::Network;
using ::testing::ElementsAre;

namespace {

const std::string kShow = "admob appopen show " + kTestAppOpen;
// orientation=1 marks requests of the interstitial adapter; the standalone component sends
// orientation=0, so this text does not match its requests.
const std::string kLoad = "admob appopen load " + kTestAppOpen + " orientation=1 keywords=";
const std::string kPaid = "App Open ad received a paid event. (currency: USD, value: 2500";

class AdmobAppOpen : public AdmobScene {
  protected:
    // What one return to the foreground led to: a show, a request, or nothing.
    std::string returnAndSee() {
        // The journal keeps growing across returns and across the cases of a loop, so only lines
        // added after this mark count.
        const std::size_t from = sim.journal().size();
        leaveAndReturn();
        const auto lines = journalFrom(from);
        // The journal records the call and not its result, so an ad whose presentation fails still
        // counts as a show.
        if (std::count(lines.begin(), lines.end(), kShow)) return "show";
        if (std::count(lines.begin(), lines.end(), kLoad)) return "request";
        return "nothing";
    }
    // Lets a shown ad play to the end and be dismissed.
    void watch() { run(4); }
};

}  // namespace

TEST_F(AdmobAppOpen, TheLocalClockDecidesWhetherTheLoadedAdIsStillFresh) {
    struct Case {
        const char* name;
        double firstMove, secondMove;  // seconds, one after the other
        const char* leadsTo;
    };
    // The two moves add up: minus 1 hour, then plus 4.5 hours leaves the ad 3.5 hours old, below
    // the limit of 4, so it shows. Exactly 4 hours already counts as stale, while one second less
    // is still fresh.
    for (const Case& c :
         {Case{"at once", 0, 0, "show"}, Case{"just within four hours", 4 * kHour - 1, 0, "show"},
          Case{"four hours", 4 * kHour, 0, "request"},
          Case{"after four hours", 5 * kHour, 0, "request"},
          Case{"clock set back, then on", -1 * kHour, 4.5 * kHour, "show"},
          Case{"clock set forward", 4.5 * kHour, 0, "request"}}) {
        SCOPED_TRACE(c.name);
        e.clear();
        startOnline();
        e.app().moveLocalClock(c.firstMove);
        e.app().moveLocalClock(c.secondMove);
        EXPECT_EQ(returnAndSee(), c.leadsTo);
        watch();
    }
}

TEST_F(AdmobAppOpen, AShowLogsItsEventsAndAfterTheDismissalOnlyTheReturnAfterNextShows) {
    startOnline();
    e.log().clear();
    EXPECT_EQ(returnAndSee(), "show");
    EXPECT_TRUE(shows(Format::AppOpen));
    EXPECT_FALSE(interstitial().IsAppOpenAdAvailable());
    watch();
    EXPECT_THAT(
        e.log().lines(),
        ElementsAre("App State is Background", "App State is Foreground", "App Open ad opened.",
                    "App Open ad recorded an impression.", kPaid, "App Open ad dismissed."));
    // Starting at size - 1 leaves just the last journal line: the destroy is the final SDK call,
    // with no load after it.
    EXPECT_EQ(journalFrom(sim.journal().size() - 1).front(),
              "admob appopen destroy " + kTestAppOpen);
    // Nothing reloads after a dismissal: the next return requests, the one after shows.
    e.log().clear();
    EXPECT_EQ(returnAndSee(), "request");
    EXPECT_THAT(
        e.log().lines(),
        ElementsAre("App State is Background", "App State is Foreground", "Requesting App Open ad.",
                    "App Open ad loaded. Please background the app and return."));
    EXPECT_EQ(returnAndSee(), "show");
}

TEST_F(AdmobAppOpen, AReturnWhileTheAdIsShowingRequestsAnotherAndTheEndOfTheShownAdStillCounts) {
    startOnline();
    EXPECT_EQ(returnAndSee(), "show");
    const std::size_t from = sim.journal().size();
    // A second foreground event, without a background event in between, reaches the adapter while
    // its ad is still up.
    foreground();
    EXPECT_THAT(journalFrom(from), ElementsAre(kLoad));
    EXPECT_TRUE(shows(Format::AppOpen));
    // The dismissal clears the showing state and destroys the shown ad only: the newer one,
    // loaded meanwhile, shows at the next return.
    watch();
    EXPECT_EQ(logCount("App Open ad dismissed."), 1);
    // Both ads share one unit ID, so their destroy lines would look alike; a count of one shows
    // that the newer ad survived.
    EXPECT_EQ(journalCount("admob appopen destroy " + kTestAppOpen, from), 1);
    EXPECT_EQ(returnAndSee(), "show");
}

TEST_F(AdmobAppOpen, AReturnBeforeAnyAdLoadedOnlyRequests) {
    // The single queued failure is spent on the load made at start. The request at the first
    // return fills, so the second return can show.
    queue(Network::AdMob, Format::AppOpen, "fail");
    startOnline();
    EXPECT_EQ(logCount("App Open ad failed to load with error: " +
                       sdk::admob::AdError::of(sdk::admob::ErrorCode::NoFill).message),
              1);
    EXPECT_FALSE(interstitial().IsAppOpenAdAvailable());
    EXPECT_EQ(returnAndSee(), "request");
    EXPECT_EQ(returnAndSee(), "show");
}

TEST_F(AdmobAppOpen, AFailedPresentationIsLoggedAndSpendsTheAd) {
    queue(Network::AdMob, Format::AppOpen, "ShowFailed");
    startOnline();
    EXPECT_EQ(returnAndSee(), "show");
    EXPECT_FALSE(shows(Format::AppOpen));
    EXPECT_EQ(logCount("App Open ad failed to present with error: " +
                       sdk::admob::AdError::of(sdk::admob::ErrorCode::ShowFailed).message),
              1);
    EXPECT_EQ(journalFrom(sim.journal().size() - 1).front(),
              "admob appopen destroy " + kTestAppOpen);
    EXPECT_EQ(returnAndSee(), "request");
}

namespace {

class StandaloneAppOpen : public AdmobScene {
  protected:
    // There is no ad host here: the object carries its own test switch, left at its default, which
    // selects the test unit.
    ads::AppOpenAddScript& make() {
        engine::Object& o = e.createObject("Standalone");
        o.add<ads::TestModesAllNetworks>();
        return o.add<ads::AppOpenAddScript>();
    }
};

const std::string kPortraitLoad = "admob appopen load " + kTestAppOpen + " orientation=0 keywords=";

}  // namespace

TEST_F(StandaloneAppOpen, ItLoadsNothingAtStartSoTheFirstReturnRequestsAndTheSecondShows) {
    ads::AppOpenAddScript& ads = make();
    run(0.1);
    EXPECT_THAT(sim.journal(), ::testing::IsEmpty());  // and it starts no SDK
    foreground();
    EXPECT_THAT(sim.journal(), ElementsAre(kPortraitLoad));
    // Unlike the interstitial adapter, this component logs no "Requesting App Open ad." line.
    EXPECT_THAT(e.log().lines(),
                ElementsAre("App State is Foreground",
                            "App Open ad loaded. Please background the app and return."));
    EXPECT_TRUE(ads.IsAppOpenAdAvailable());
    e.app().moveLocalClock(4 * kHour - 1);
    foreground();
    EXPECT_EQ(sim.journal().back(), kShow);
    run(4);
    EXPECT_EQ(e.log().lines().back(), "App Open ad dismissed.");
    foreground();
    EXPECT_EQ(sim.journal().back(), kPortraitLoad);
}

TEST_F(StandaloneAppOpen, NextToTheInterstitialAdapterEachReactsToEveryReturnWithItsOwnAd) {
    startOnline();
    make();
    run(0.1);
    // By now the interstitial adapter has its ad loaded and will show it, while the standalone
    // component has none and will request one.
    const std::size_t from = sim.journal().size();
    foreground();
    EXPECT_EQ(logCount("App State is Foreground"), 2);
    const auto lines = journalFrom(from);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), kShow), 1);  // the interstitial adapter's ad
    EXPECT_EQ(std::count(lines.begin(), lines.end(), kPortraitLoad), 1);
}
