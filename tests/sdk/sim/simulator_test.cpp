/*
 * Drives the ad simulator through loads, shows, taps, banners and clock moves, and checks which
 * events come out, in what order and at what second. In the fixture tests, callbacks turn each
 * event into a short string and post it to the engine's main-thread queue. The fixture's after()
 * then moves time on, drains that queue and returns the strings seen since the previous call. Each
 * call therefore consumes what it returns, and a bare after(...) discards events the test does not
 * care about. Tests of the clock, the seed, attachment and the journal build their own engine and
 * simulator instead, so that they control the profile and lifetime themselves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "sdk/admob/Interstitial.h"
#include "sdk/applovin/AppLovin.h"
#include "sdk/applovin/Interstitial.h"
#include "sdk/orvia/Orvia.h"
#include "tests/sdk/support/SdkFixture.h"

using sdk::sim::Format;
using sdk::sim::Network;
using sdk::sim::Outcome;
using sdk::sim::Presentation;
using sdk::sim::Profile;
using sdk::sim::Simulator;
using sdk::sim::Viewer;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Inherits the fixture's constructors so that the classes derived further down can pass in a
// profile with one misbehaviour switched on. Without an argument the manual profile applies, under
// which a load with nothing queued answers "fill" at once.
class SimulatorTest : public SdkFixture {
  protected:
    using SdkFixture::SdkFixture;

    // An empty error string is how the simulator reports a fill. It is written down as "fill" so
    // that successes and error names can be compared in one ordered list.
    void load(Network network, Format format) {
        sim.request(network, format, {},
                    [this](const std::string& error) { handOver(error.empty() ? "fill" : error); });
    }

    // A full-screen ad that reports every call it makes.
    void present(Network network, Format format) {
        Presentation p;
        p.failed = [this](const std::string& error) { handOver("failed " + error); };
        p.started = [this] { handOver("started"); };
        p.clicked = [this] { handOver("clicked"); };
        p.rewarded = [this] { handOver("rewarded"); };
        // Both ways of ending arrive through this one callback, so the flag is spelled out in the
        // string and a test can tell a finished ad from one that was cut off.
        p.ended = [this](bool completed) {
            handOver(completed ? "ended completed" : "ended early");
        };
        sim.present(network, format, std::move(p));
    }
};

// Returns the manual profile with one network's format altered. The change is a plain function
// pointer, so only lambdas without captures can be passed. The at() lookups throw for a pair the
// profile does not have instead of quietly adding an entry that nothing uses.
Profile with(Network network, Format format, void (*change)(sdk::sim::FormatProfile&)) {
    Profile p = Profile::manual();
    change(p.networks.at(network).formats.at(format));
    return p;
}

}  // namespace

TEST_F(SimulatorTest, QueuedOutcomesComeFirstThenTheStandingOneThenTheProfile) {
    // The general word "fail" becomes the network's own no-fill error, here "NoFill", and the
    // count of 2 uses it for two loads. The third load takes "NetworkTimeout", and the fourth
    // finds the queue empty and falls back to the profile's fill.
    queueOutcome(Network::AppLovin, Format::Interstitial, "fail", 2);
    queueOutcome(Network::AppLovin, Format::Interstitial, "NetworkTimeout");
    for (int i = 0; i < 4; ++i) load(Network::AppLovin, Format::Interstitial);
    EXPECT_THAT(after(0), ElementsAre("NoFill", "NoFill", "NetworkTimeout", "fill"));

    // The standing outcome is set before the single "fill", yet the single one is used first. The
    // standing one then answers the second and third loads and is not used up.
    queueOutcome(Network::AppLovin, Format::Interstitial, "NoActivity", Simulator::kAlways);
    queueOutcome(Network::AppLovin, Format::Interstitial, "fill");
    for (int i = 0; i < 3; ++i) load(Network::AppLovin, Format::Interstitial);
    load(Network::AppLovin, Format::Rewarded);  // other formats keep their own queues
    EXPECT_THAT(after(0), ElementsAre("fill", "NoActivity", "NoActivity", "fill"));
}

TEST_F(SimulatorTest, OfflineEveryLoadFailsWithTheNetworksNoConnectionErrorAndQueuedOutcomesWait) {
    // Queued before the connection drops. The offline AdMob load must not consume it, which the
    // last expectation proves by receiving it once online again.
    queueOutcome(Network::AdMob, Format::Banner, "InvalidRequest");
    online = false;
    load(Network::AdMob, Format::Banner);
    load(Network::AppLovin, Format::Rewarded);
    load(Network::Orvia, Format::Interstitial);
    // The three networks report the same lost connection under three different names, in the order
    // of the loads above.
    EXPECT_THAT(after(0), ElementsAre("NoConnection", "NoNetwork", "TIMEOUT"));
    online = true;
    load(Network::AdMob, Format::Banner);
    EXPECT_THAT(after(0), ElementsAre("InvalidRequest"));
}

TEST(SimulatorOutcome, WordsAreCheckedAgainstTheNetworkAndFormat) {
    // The side tells whether an outcome belongs to a load or to a show. It follows from the word
    // and its network, so the caller does not have to state it.
    EXPECT_EQ(Outcome::parse(Network::Orvia, Format::Rewarded, "NOT_READY").side,
              sdk::sim::Side::Show);
    EXPECT_EQ(Outcome::parse(Network::Orvia, Format::Rewarded, "INTERNAL_ERROR").side,
              sdk::sim::Side::Load);
    EXPECT_EQ(Outcome::parse(Network::AppLovin, Format::Rewarded, "AdDisplayFailed").side,
              sdk::sim::Side::Show);
    // Each row fails for its own reason: a format the network lacks, even with the valid word
    // "fill"; a spelling AdMob does not use; and show errors that these formats do not accept.
    // "NOT_READY" parses for Orvia rewarded above but not for an Orvia banner.
    const struct {
        Network network;
        Format format;
        const char* word;
        const char* message;
    } bad[] = {
        {Network::AppLovin, Format::AppOpen, "fill", "applovin has no appopen ads"},
        {Network::AdMob, Format::Banner, "NO_FILL",
         "\"NO_FILL\" is no outcome of admob banner: expected fill, fail or one of its error "
         "names"},
        {Network::AdMob, Format::Interstitial, "NotReady",
         "\"NotReady\" is no outcome of admob interstitial: expected fill, fail or one of its "
         "error names"},
        {Network::Orvia, Format::Banner, "NOT_READY",
         "\"NOT_READY\" is no outcome of orvia banner: expected fill, fail or one of its error "
         "names"},
    };
    for (const auto& c : bad) {
        try {
            Outcome::parse(c.network, c.format, c.word);
            // Reached only if parse returned normally. Without it, a bad word that was accepted
            // would pass unnoticed, since the message is checked only in the catch block.
            ADD_FAILURE() << c.word;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(SimulatorViewer, ParsesTheFourWaysAndRejectsTheRest) {
    // The second value is the closing time in seconds, which stays 0 for the ways that take no
    // time.
    EXPECT_EQ(Viewer::parse("watch"), (Viewer{Viewer::Action::Watch, 0}));
    EXPECT_EQ(Viewer::parse("skip"), (Viewer{Viewer::Action::Skip, 0}));
    EXPECT_EQ(Viewer::parse("click"), (Viewer{Viewer::Action::Click, 0}));
    EXPECT_EQ(Viewer::parse("close 2.5"), (Viewer{Viewer::Action::Close, 2.5}));
    // Covers empty text, a missing time, a negative time, a unit stuck to the number, extra words
    // after a valid one, and an unknown word.
    for (const char* bad : {"", "close", "close -1", "close 2s", "watch now", "peek"})
        EXPECT_THROW(Viewer::parse(bad), std::invalid_argument) << bad;
}

TEST_F(SimulatorTest, TheViewerDecidesHowAFullScreenAdEnds) {
    const struct {
        const char* viewer;
        // Seconds from the start of the show to its end. "close 2" ends before the reward, while
        // "close 5" outlasts the 3 seconds of a watched ad and so counts as completed.
        double lasts;
        std::vector<std::string> events;
    } cases[] = {
        {"watch", 3, {"started", "rewarded", "ended completed"}},
        {"skip", 1, {"started", "ended early"}},
        {"close 2", 2, {"started", "ended early"}},
        {"close 5", 5, {"started", "rewarded", "ended completed"}},
        {"click", 3, {"started", "clicked", "rewarded", "ended completed"}},
    };
    for (const auto& c : cases) {
        sim.setViewer(Viewer::parse(c.viewer));
        present(Network::AdMob, Format::Rewarded);
        // Collected in a list of its own because each after() empties what was seen. The row is
        // compared only once all three time steps have been added.
        std::vector<std::string> events = after(0);
        EXPECT_TRUE(sim.overlay().shows(Network::AdMob, Format::Rewarded)) << c.viewer;
        // Stops a quarter of a second short, then covers the rest, to pin the end from both sides.
        // For "close 2" the ad must still be up at 1.75 s and gone at 2 s. Quarters are exact in
        // binary, so the steps add up to the end without rounding error.
        for (const auto& e : after(c.lasts - 0.25)) events.push_back(e);
        EXPECT_TRUE(sim.overlay().fullScreen) << c.viewer << " ended before " << c.lasts << " s";
        for (const auto& e : after(0.25)) events.push_back(e);
        EXPECT_EQ(events, c.events) << c.viewer;
        EXPECT_FALSE(sim.overlay().fullScreen) << c.viewer;
    }
}

TEST_F(SimulatorTest, OneFullScreenAdAtATimeAndQueuedShowErrorsFailTheShow) {
    // The second show is for another network and still fails, so the limit of one full-screen ad
    // covers the whole screen and not each network separately.
    present(Network::AppLovin, Format::Interstitial);
    present(Network::Orvia, Format::Rewarded);
    EXPECT_THAT(after(0), ElementsAre("started", "failed ALREADY_SHOWING"));
    // Lets the first ad play to its end. Otherwise the next show would meet an ad still on screen,
    // and the queued error would not be what is tested.
    after(3);
    queueOutcome(Network::AppLovin, Format::Rewarded, "AdDisplayFailed");
    present(Network::AppLovin, Format::Rewarded);
    EXPECT_THAT(after(0), ElementsAre("failed AdDisplayFailed"));
    EXPECT_FALSE(sim.overlay().fullScreen);
}

TEST_F(SimulatorTest, AFullScreenAdTakesEveryTapAndOffersSkipThenClose) {
    // A viewer who closes only at 10 s stays out of the way for the whole test, so the ad can end
    // only through the taps below.
    sim.setViewer(Viewer::parse("close 10"));
    present(Network::Orvia, Format::Interstitial);
    after(0);
    const auto skip = sdk::sim::skipControl();
    const auto close = sdk::sim::closeControl();
    // A tap reports true when the simulator has taken it. False, as on the last line of this test,
    // means that nothing was there and the tap is the game's.
    EXPECT_TRUE(sim.tap(0.5f, 0.5f));
    EXPECT_THAT(after(0.5), ElementsAre("clicked"));
    EXPECT_FALSE(sim.overlay().fullScreen->skipOffered);
    EXPECT_TRUE(sim.tap(close.x + 0.01f, close.y + 0.01f));  // no close yet: a click
    EXPECT_THAT(after(1), ElementsAre("clicked"));
    EXPECT_TRUE(sim.overlay().fullScreen->skipOffered);
    // The clock stands at 0.5 + 1 + 2 = 3.5 s here, past the 3 s at which the ad counts as
    // watched. The skip has given way to the close control.
    EXPECT_THAT(after(2), ElementsAre("rewarded"));
    EXPECT_FALSE(sim.overlay().fullScreen->skipOffered);
    EXPECT_TRUE(sim.overlay().fullScreen->closeOffered);
    EXPECT_DOUBLE_EQ(sim.overlay().fullScreen->secondsShown, 3.5);
    EXPECT_TRUE(sim.tap(skip.x + 0.01f, skip.y + 0.01f));  // skip is over: a click
    EXPECT_TRUE(sim.tap(close.x + 0.01f, close.y + 0.01f));
    // The tap where the skip used to be counts as a click, and the one on the close control ends
    // the ad. It ends as completed because the reward had already been given.
    EXPECT_THAT(after(0), ElementsAre("clicked", "ended completed"));
    EXPECT_FALSE(sim.tap(0.5f, 0.5f));
}

// The back key never clicks an ad: it closes one only where its close control shows.
TEST_F(SimulatorTest, TheBackKeyClosesAFullScreenAdOnlyOnceItsCloseShows) {
    EXPECT_FALSE(sim.back()) << "nothing on screen: the game's";
    const auto banner = Simulator::newBannerId();
    // This banner stays placed until removeBanner below, so the checks of the back key before and
    // after the full-screen ad both run with a banner on screen.
    sim.placeBanner(banner, {{Network::AdMob, sdk::sim::Anchor::Top,
                              sdk::sim::bannerRect(sdk::sim::Anchor::Top, 1, 0.1f), "a", true},
                             [this] { handOver("banner clicked"); }});
    EXPECT_FALSE(sim.back()) << "a banner leaves it to the game";
    sim.setViewer(Viewer::parse("close 10"));
    present(Network::Orvia, Format::Interstitial);
    EXPECT_THAT(after(0), ElementsAre("started"));
    EXPECT_TRUE(sim.back());  // taken while the ad plays, and nothing else happens
    EXPECT_THAT(after(1.5), IsEmpty());
    ASSERT_TRUE(sim.overlay().fullScreen->skipOffered);
    EXPECT_TRUE(sim.back()) << "the skip offered is not its close";
    EXPECT_THAT(after(2), ElementsAre("rewarded"));
    ASSERT_TRUE(sim.overlay().fullScreen->closeOffered);
    EXPECT_TRUE(sim.back());
    EXPECT_THAT(after(0), ElementsAre("ended completed"));
    EXPECT_FALSE(sim.overlay().fullScreen);
    // The full-screen ad is gone but the banner is still placed, and the key belongs to the game
    // again.
    EXPECT_FALSE(sim.back());
    sim.removeBanner(banner);

    sdk::applovin::showMediationDebugger(engine);  // its close control always shows
    EXPECT_TRUE(sim.back());
    EXPECT_FALSE(sim.overlay().debugger);
    EXPECT_THAT(after(0), IsEmpty());
}

TEST_F(SimulatorTest, APersonsCloseOrSkipEndsTheAdEarly) {
    present(Network::AdMob, Format::Rewarded);
    EXPECT_THAT(after(0.5), ElementsAre("started"));
    sim.skipAd();  // not offered yet
    EXPECT_THAT(after(0), IsEmpty());
    // At the same half second where skipAd did nothing, closeAd ends the ad, and no reward comes
    // because the ad was not watched to 3 s.
    sim.closeAd();
    EXPECT_THAT(after(0), ElementsAre("ended early"));
    present(Network::AdMob, Format::Rewarded);
    EXPECT_THAT(after(1.5), ElementsAre("started"));
    sim.skipAd();
    // Runs 5 s on, well past the point where a watched ad would finish, so a reward or a second
    // end arriving after the skip would show up in the list.
    EXPECT_THAT(after(5), ElementsAre("ended early"));
}

TEST_F(SimulatorTest, ATapOnABannerGoesToItAndTheLastPlacedIsOnTop) {
    const auto first = Simulator::newBannerId(), second = Simulator::newBannerId();
    const auto rect = sdk::sim::bannerRect(sdk::sim::Anchor::Bottom, 0.5f, 0.1f);
    // Coordinates are fractions of the screen. A width of 0.5 is centred at x = (1 - 0.5) / 2 =
    // 0.25, and a height of 0.1 at the bottom starts at y = 1 - 0.1 = 0.9.
    EXPECT_EQ(rect, (sdk::sim::Rect{0.25f, 0.9f, 0.5f, 0.1f}));
    sim.placeBanner(first, {{Network::AdMob, sdk::sim::Anchor::Bottom, rect, "a", true},
                            [this] { handOver("a"); }});
    sim.placeBanner(second, {{Network::Orvia, sdk::sim::Anchor::Bottom, rect, "b", false},
                             [this] { handOver("b"); }});
    // The middle of the screen lies above y = 0.9, so it misses both banners and the tap is left
    // to the game.
    EXPECT_FALSE(sim.tap(0.5f, 0.5f));
    EXPECT_TRUE(sim.tap(0.5f, 0.95f));
    sim.removeBanner(second);
    // x = 0.3 is inside the range 0.25 to 0.75. With the upper banner removed, the same area now
    // belongs to the first one.
    EXPECT_TRUE(sim.tap(0.3f, 0.95f));
    EXPECT_THAT(after(0), ElementsAre("b", "a"));
    EXPECT_TRUE(sim.overlay().shows(Network::AdMob, Format::Banner));
    EXPECT_FALSE(sim.overlay().shows(Network::Orvia, Format::Banner));
}

TEST(SimulatorTime, AnswersComeAfterTheLatencyAndTimeNeverGoesBack) {
    engine::Engine app;
    Simulator sim(app, nullptr);  // the built-in profile: 0.3 s
    int answers = 0;
    sim.advanceTo(5);
    // Asking for an earlier time is ignored, and the clock stays at 5. The request below is
    // therefore due at 5 + 0.3 = 5.3.
    sim.advanceTo(1);
    EXPECT_EQ(sim.now(), 5);
    sim.request(Network::AdMob, Format::Interstitial, {}, [&](const std::string&) { ++answers; });
    sim.advanceTo(5.29);
    EXPECT_EQ(answers, 0);
    sim.advanceTo(5.3);
    EXPECT_EQ(answers, 1);
}

class MisbehavingSimulatorTest : public SimulatorTest {
  protected:
    // The value 1 makes the swap happen on the show below, so the test does not depend on the
    // seed.
    MisbehavingSimulatorTest()
        : SimulatorTest(
              with(Network::AdMob, Format::Interstitial, [](auto& f) { f.outOfOrder = 1; })) {}
};

TEST_F(MisbehavingSimulatorTest, OutOfOrderSwapsTwoEventsOfAShowButNotTheScreen) {
    sdk::admob::Interstitial ad(engine, "unit");
    ad.onOpening([this] { handOver("opening"); });
    ad.onClosed([this] { handOver("closed"); });
    ad.load({});
    after(0);
    ad.show();
    // The close is reported the moment the ad appears, and the opening only when it ends at 3 s.
    // The overlay follows the real state in between, so it must not be derived from the events.
    EXPECT_THAT(after(0), ElementsAre("closed"));
    EXPECT_TRUE(sim.overlay().fullScreen);
    EXPECT_THAT(after(3), ElementsAre("opening"));
    EXPECT_FALSE(sim.overlay().fullScreen);
}

class DuplicatingSimulatorTest : public SimulatorTest {
  protected:
    // Only Orvia rewarded duplicates its events. The other Orvia formats keep the manual
    // behaviour.
    DuplicatingSimulatorTest()
        : SimulatorTest(with(Network::Orvia, Format::Rewarded, [](auto& f) { f.duplicate = 1; })) {}
};

TEST_F(DuplicatingSimulatorTest, DuplicateDeliversEveryEventTwice) {
    load(Network::Orvia, Format::Rewarded);
    load(Network::Orvia, Format::Interstitial);
    // Two fills come from the rewarded load and one from the interstitial load, which shows that
    // the setting stays with its own format.
    EXPECT_THAT(after(0), ElementsAre("fill", "fill", "fill"));
    present(Network::Orvia, Format::Rewarded);
    EXPECT_THAT(after(3), ElementsAre("started", "started", "rewarded", "rewarded",
                                      "ended completed", "ended completed"));
}

// Compares whole runs as lists of strings, so a difference in an outcome or in the order of
// arrival is enough to tell two runs apart.
TEST(SimulatorDeterminism, TheSameSeedGivesTheSameOutcomesInTheSameOrder) {
    Profile profile = Profile::builtIn();
    for (auto& [network, np] : profile.networks)
        for (auto& [format, fp] : np.formats) {
            // Even odds of a fill and a wide spread of latencies leave both the outcome and the
            // order of the answers to the random numbers, so the seed has something to decide.
            fp.fillRate = 0.5;
            fp.latencyMin = 0.1;
            fp.latencyMax = 2;
        }
    // Each run gets a fresh engine and simulator, so nothing carries over from the run before and
    // the seed is the only input that differs.
    auto run = [&](std::uint64_t seed) {
        engine::Engine app;
        engine::MainThreadQueue& queue = app.mainThread();
        Simulator sim(app, nullptr, profile, seed);
        std::vector<std::string> seen;
        for (int i = 0; i < 60; ++i) {
            // Since 3 and 2 share no factor, the 60 loads go evenly round all six pairs of network
            // and format, ten each.
            const Network network = sdk::sim::kNetworks[i % 3];
            const Format format = i % 2 ? Format::Banner : Format::Rewarded;
            sim.request(network, format, {}, [&queue, &seen, i](const std::string& error) {
                // The load's number goes in front of its error, so a fill of load 7 is recorded as
                // "7". The list is changed only while the queue drains.
                queue.post([&seen, i, error] { seen.push_back(std::to_string(i) + error); });
            });
        }
        // Steps in frames of 1/60 s up to 3 s, beyond the longest latency of 2 s, so all 60
        // answers have arrived when the size is checked.
        for (double t = 0; t < 3; t += 1.0 / 60) {
            sim.advanceTo(t);
            queue.drain();
        }
        EXPECT_EQ(seen.size(), 60u);
        return seen;
    };
    EXPECT_EQ(run(42), run(42));
    // Both seeds are fixed, so this comparison gives the same result on every run and is not left
    // to chance.
    EXPECT_NE(run(42), run(43));
}

TEST(SimulatorAbsent, WithoutASimulatorEverySdkOperationDoesNothing) {
    engine::Engine engine;
    ASSERT_EQ(Simulator::of(engine), nullptr);
    sdk::admob::Interstitial ad(engine, "unit");
    ad.load({});
    ad.show();
    EXPECT_FALSE(ad.isLoaded());
    sdk::applovin::loadInterstitial(engine, "unit");
    EXPECT_FALSE(sdk::applovin::isInterstitialReady(engine, "unit"));
    // Nothing is asserted after this call: it only has to return.
    sdk::orvia::load(engine, "placement", nullptr);
}

TEST(SimulatorAttach, EachEngineReachesItsOwnSimulatorForItsLifetime) {
    // The engines are declared outside the block so that they outlive the simulators attached to
    // them and can still be asked afterwards.
    engine::Engine one, two;
    {
        Simulator outer(one, nullptr);
        Simulator other(two, nullptr);
        EXPECT_EQ(Simulator::of(one), &outer);
        EXPECT_EQ(Simulator::of(two), &other);
        {
            // A second simulator on the same engine takes over while it lives, and its end brings
            // back the one before it. The other engine's simulator is not affected.
            Simulator inner(one, nullptr);
            EXPECT_EQ(Simulator::of(one), &inner);
            EXPECT_EQ(Simulator::of(two), &other);
        }
        EXPECT_EQ(Simulator::of(one), &outer);
    }
    EXPECT_EQ(Simulator::of(one), nullptr);
    EXPECT_EQ(Simulator::of(two), nullptr);
}

TEST(SimulatorJournal, KeepsTheLatestLinesOfALongSession) {
    engine::Engine app;
    Simulator sim(app, nullptr);
    // The loop runs up to and including the limit, so it records one line too many, from "0" on.
    // The oldest line, "0", has to go, which leaves "1" in front.
    for (std::size_t i = 0; i <= Simulator::kJournalLines; ++i) sim.record(std::to_string(i));
    const auto journal = sim.journal();
    EXPECT_EQ(journal.size(), Simulator::kJournalLines);
    EXPECT_EQ(journal.front(), "1");
}

TEST(SimulatorTime, AdvanceByRunsTheNetworksAheadOfTheAppsClockAndTimeFlowsOnFromThere) {
    engine::Engine app;
    TestSimulator sim(app, nullptr);
    int answers = 0;
    sim.advanceTo(1);
    // Puts the networks 4 s ahead of the app's clock: the app stands at 1 and the simulator at 5.
    sim.advanceBy(4);
    EXPECT_EQ(sim.now(), 5);
    sim.request(Network::AdMob, Format::Banner, {}, [&](const std::string&) { ++answers; });
    // 1.2 is less than the simulator's 5 but is no step back, because the lead is kept: 1.2 + 4 =
    // 5.2. The answer due at 5.3 comes with the app's 1.3.
    sim.advanceTo(1.2);  // the app's next frames
    EXPECT_EQ(answers, 0);
    sim.advanceTo(1.3);
    EXPECT_EQ(answers, 1);
    EXPECT_DOUBLE_EQ(sim.now(), 5.3);
}

TEST_F(SimulatorTest, TheMediationDebuggerTakesEveryTapUntilItsCloseControl) {
    sdk::applovin::showMediationDebugger(engine);
    EXPECT_TRUE(sim.overlay().debugger);
    EXPECT_TRUE(sim.tap(0.5f, 0.5f));
    EXPECT_TRUE(sim.overlay().debugger);
    const sdk::sim::Rect close = sdk::sim::closeControl();
    // Aims at the centre of the control. The tap that closes the debugger is itself taken, and
    // only the next one goes through to the game.
    EXPECT_TRUE(sim.tap(close.x + close.w / 2, close.y + close.h / 2));
    EXPECT_FALSE(sim.overlay().debugger);
    EXPECT_FALSE(sim.tap(0.5f, 0.5f));
}

TEST_F(SimulatorTest, AClickGoesThroughTheClickGateAndReachesTheAdOnlyWhileItIsShown) {
    std::vector<std::function<void()>> held;
    // The gate receives each click as a function and decides when to run it. This one only stores
    // them, so the test can let them through one at a time.
    sim.setClickGate([&held](std::function<void()> click) { held.push_back(std::move(click)); });
    sim.setViewer(Viewer::parse("close 10"));
    present(Network::Orvia, Format::Interstitial);
    after(0);
    // The tap counts as taken even though its click has not yet been let through.
    EXPECT_TRUE(sim.tap(0.5f, 0.5f));
    EXPECT_TRUE(sim.tap(0.5f, 0.5f));
    EXPECT_THAT(after(0.5), ::testing::IsEmpty());  // held at the gate
    ASSERT_EQ(held.size(), 2u);
    held[0]();
    EXPECT_THAT(after(0), ElementsAre("clicked"));
    sim.closeAd();
    after(0);
    held[1]();  // let through after the ad has gone: nothing
    EXPECT_THAT(after(0), ::testing::IsEmpty());
}

namespace {

// Notes Orvia's load and show calls as the AppLovin handlers below note theirs.
class OrviaNotes : public sdk::orvia::LoadListener, public sdk::orvia::ShowListener {
  public:
    // Keeps a reference to the caller's list, which must outlive this object. Notes go straight
    // into the list without the queue, as Orvia's calls arrive on the main thread.
    explicit OrviaNotes(std::vector<std::string>& seen) : seen_(seen) {}
    void adLoaded(const std::string&) override { seen_.push_back("loaded"); }
    // Leaves no note. A failed load shows up in the test as a missing "loaded".
    void adFailedToLoad(const std::string&, sdk::orvia::LoadError, const std::string&) override {}
    void showFailure(const std::string&, sdk::orvia::ShowError e, const std::string&) override {
        seen_.push_back("failed " + std::string(sdk::orvia::name(e)));
    }
    void showStart(const std::string&) override { seen_.push_back("started"); }
    void showClick(const std::string&) override {}
    void showComplete(const std::string&, sdk::orvia::CompletionState) override {
        seen_.push_back("ended");
    }

  private:
    std::vector<std::string>& seen_;
};

// The manual profile with swapped events for the interstitials of both AppLovin and Orvia, so that
// one test body can run against each.
Profile swapped() {
    Profile p = Profile::manual();
    for (const Network n : {Network::AppLovin, Network::Orvia})
        p.networks.at(n).formats.at(Format::Interstitial).outOfOrder = 1;
    return p;
}

}  // namespace

// A show's end arriving before its start, and a new ad loaded in between (the kit reloads on
// close): the late start leaves the new ad, so the next show plays it.
class SwappedEventsTest : public SimulatorTest {
  protected:
    SwappedEventsTest() : SimulatorTest(swapped()) {}
};

TEST_F(SwappedEventsTest, ALateStartTakesOnlyItsOwnAdOnBothStandIns) {
    // The handlers go by position, and the empty braces leave unset the ones this test does not
    // observe.
    const auto registration = sdk::applovin::addInterstitialHandlers(
        engine, {[this](auto&, auto&) { handOver("loaded"); },
                 {},
                 [this](auto&, auto&) { handOver("started"); },
                 {},
                 [this](auto&, auto&) { handOver("ended"); },
                 [this](auto&, const sdk::applovin::ErrorInfo& e, auto&) {
                     handOver("failed " + std::string(sdk::applovin::name(e.code)));
                 }});
    // Writes into the fixture's own list, so after() returns Orvia's notes just as it does those
    // of the AppLovin handlers.
    OrviaNotes orvia(seen);
    struct Case {
        const char* network;
        std::function<void()> load, show;
    };
    const Case cases[] = {
        {"applovin", [this] { sdk::applovin::loadInterstitial(engine, "unit"); },
         [this] { sdk::applovin::showInterstitial(engine, "unit"); }},
        {"orvia", [&] { sdk::orvia::load(engine, "Interstitial_Android", &orvia); },
         [&] { sdk::orvia::show(engine, "Interstitial_Android", &orvia); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.network);
        c.load();
        EXPECT_THAT(after(0), ElementsAre("loaded"));
        c.show();
        // The end comes first because of the swap, and the start is still outstanding when the
        // second ad is loaded below.
        EXPECT_THAT(after(0), ElementsAre("ended"));
        c.load();
        EXPECT_THAT(after(0), ElementsAre("loaded"));
        // The first ad's start arrives only now, with the second ad already loaded. If it used up
        // that ad, the show below would fail instead of giving "ended".
        EXPECT_THAT(after(30), ElementsAre("started"));
        c.show();
        EXPECT_THAT(after(0), ElementsAre("ended"));
        EXPECT_THAT(after(30), ElementsAre("started"));
        c.show();  // that ad has shown now
        // Only the beginning is compared because each network has its own name for the error.
        EXPECT_THAT(after(0), ElementsAre(::testing::StartsWith("failed")));
    }
}

// A banner is an impression once a frame has shown it: one taken off again before the next step
// is none, one updated in place is still one, and its payment is that impression's value.
TEST_F(SimulatorTest, ABannerIsAnImpressionOnceAFrameShowedIt) {
    const auto flash = Simulator::newBannerId(), kept = Simulator::newBannerId();
    const auto rect = sdk::sim::bannerRect(sdk::sim::Anchor::Top, 1, 0.1f);
    sim.placeBanner(flash, {{Network::AdMob, sdk::sim::Anchor::Top, rect, "a", false}, {}});
    // Removed before any time has passed, so no frame ever showed it.
    sim.removeBanner(flash);
    sim.placeBanner(kept, {{Network::AppLovin, sdk::sim::Anchor::Top, rect, "b", false}, {}});
    // The payment is noted before the first frame, and thus before the impression exists. The last
    // expectation shows that it still ends up as that impression's value.
    sim.notePaid(Network::AppLovin, Format::Banner, 0.001);
    // Placing under the same id again updates the banner and does not start a new impression.
    sim.placeBanner(kept, {{Network::AppLovin, sdk::sim::Anchor::Top, rect, "b", false}, {}});
    after(0);
    // A second step with the banner still in place must not count it again, so shows stays at 1.
    after(1);
    const auto tally = sim.tally();
    // A format that was never shown has no entry at all, not one with a count of zero, so look for
    // the key before using at().
    EXPECT_FALSE(tally.contains({Network::AdMob, Format::Banner}));
    EXPECT_EQ(tally.at({Network::AppLovin, Format::Banner}).shows, 1);
    EXPECT_EQ(tally.at({Network::AppLovin, Format::Banner}).paidEvents, 1);
    ASSERT_EQ(sim.impressions().size(), 1u);
    EXPECT_EQ(sim.impressions()[0].value, 0.001);
}
