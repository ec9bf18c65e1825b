/*
 * Runs simulated ads whose events are raised off the main thread. The first test counts each event
 * where it is raised, posts it to the main thread's queue and counts it again when drained, and
 * the two totals must agree. The second has one thread advancing the simulator while the main
 * thread destroys ads, registrations and listeners, and looks for a call that comes after its
 * target is gone. The results are read once the work has ended.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/MainThreadQueue.h"
#include "sdk/admob/Interstitial.h"
#include "sdk/admob/Rewarded.h"
#include "sdk/applovin/Interstitial.h"
#include "sdk/applovin/Rewarded.h"
#include "sdk/orvia/Orvia.h"
#include "sdk/sim/Simulator.h"
#include "tests/support/TestSimulator.h"

using sdk::sim::Profile;
using sdk::sim::Simulator;

namespace {

// Counts events: raised on an SDK thread, then seen by the game on the main thread.
struct Game {
    engine::Engine app;
    engine::MainThreadQueue& queue = app.mainThread();
    // Taken when Game is built, so Game must be created on the thread that later drains the queue.
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> raised{0};
    std::atomic<bool> raisedOnMain{false};
    int seen = 0;  // touched on the main thread only
    bool seenOffMain = false;

    // Runs on the thread that raised the event, so it updates only the atomics itself; seen waits
    // for the posted function, which runs when the main thread drains.
    void handOver() {
        if (std::this_thread::get_id() == mainThread) raisedOnMain = true;
        ++raised;
        queue.post([this] {
            if (std::this_thread::get_id() != mainThread) seenOffMain = true;
            ++seen;
        });
    }
};

// "i3" and the like; appended, as "i" + a temporary trips GCC 12's -Wrestrict at -O3.
std::string unitName(char kind, int i) {
    std::string name(1, kind);
    return name += std::to_string(i);
}
}  // namespace

TEST(SdkEvents, ThousandsOfEventsFromSeveralAdsReachTheGameOnlyThroughTheMainThreadQueue) {
    Game game;
    TestSimulator sim(game.app, nullptr, Profile::manual());
    engine::Engine& engine = game.app;
    constexpr int kAds = 6, kRounds = 150;
    std::vector<std::unique_ptr<sdk::admob::Interstitial>> interstitials;
    std::vector<std::unique_ptr<sdk::admob::Rewarded>> rewarded;
    for (int i = 0; i < kAds; ++i) {
        auto& ad = interstitials.emplace_back(
            std::make_unique<sdk::admob::Interstitial>(engine, unitName('i', i)));
        ad->onLoaded([&] { game.handOver(); });
        ad->onOpening([&] { game.handOver(); });
        ad->onClosed([&] { game.handOver(); });
        auto& r =
            rewarded.emplace_back(std::make_unique<sdk::admob::Rewarded>(engine, unitName('r', i)));
        r->onLoaded([&] { game.handOver(); });
        r->onEarnedReward([&](const sdk::admob::Reward&) { game.handOver(); });
    }
    sdk::applovin::InterstitialHandlers ih;
    ih.onLoaded = [&](const std::string&, const sdk::applovin::AdInfo&) { game.handOver(); };
    ih.onDisplayed = ih.onHidden = ih.onLoaded;
    // Held to the end of the test, since dropping the returned object undoes the registration. One
    // registration covers the units a0 to a5.
    auto interstitialHandlers = sdk::applovin::addInterstitialHandlers(engine, ih);
    sdk::applovin::RewardedHandlers rh;
    rh.onLoaded = [&](const std::string&, const sdk::applovin::AdInfo&) { game.handOver(); };
    rh.onDisplayed = rh.onRevenuePaid = rh.onHidden = rh.onLoaded;
    rh.onReceivedReward = [&](const std::string&, const sdk::applovin::Reward&,
                              const sdk::applovin::AdInfo&) { game.handOver(); };
    auto rewardedHandlers = sdk::applovin::addRewardedHandlers(engine, rh);

    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < kAds; ++i) {
            interstitials[i]->load({});
            rewarded[i]->load({});
            sdk::applovin::loadInterstitial(engine, unitName('a', i));
            sdk::applovin::loadRewarded(engine, unitName('b', i));
        }
        // settle() gets the answers to this round's 24 loads into the queue and drain() delivers
        // them, so the loaded events are in before the show.
        sim.settle();
        game.queue.drain();
        // Round 5, for example, gives i = 5 and case 1 and shows r5. The pairs repeat after 12
        // rounds.
        const int i = round % kAds;
        switch (round % 4) {
            case 0:
                interstitials[i]->show();
                break;
            case 1:
                rewarded[i]->show();
                break;
            case 2:
                sdk::applovin::showInterstitial(engine, unitName('a', i));
                break;
            case 3:
                sdk::applovin::showRewarded(engine, unitName('b', i));
                break;
        }
        sim.advanceBy(3);
        game.queue.drain();
    }
    // One loaded event for each load comes to 4 * 6 * 150 = 3600, so a larger count means that
    // events from shows arrived too.
    EXPECT_GT(game.seen, 4 * kAds * kRounds);
    EXPECT_EQ(game.seen, game.raised.load());
    // Holds although the main thread itself calls load(), show() and advanceBy().
    EXPECT_FALSE(game.raisedOnMain);
    EXPECT_FALSE(game.seenOffMain);
}

namespace {

// Set once its registration is undone or its ad destroyed; a call after that is a fault.
struct Gone {
    explicit Gone(std::atomic<bool>& fault) : calledAfterGone(fault) {}
    void called() const {
        if (gone) calledAfterGone = true;
    }
    std::atomic<bool> gone{false};
    std::atomic<bool>& calledAfterGone;
};

// Given to orvia as a raw pointer, so destroying it is what withdraws it; the destructor marks the
// end, where Gone needs its flag set by hand.
class Listening : public sdk::orvia::LoadListener {
  public:
    explicit Listening(std::atomic<bool>& calledAfterGone) : calledAfterGone_(calledAfterGone) {}
    ~Listening() override { alive_ = false; }
    void adLoaded(const std::string&) override {
        if (!alive_) calledAfterGone_ = true;
    }
    void adFailedToLoad(const std::string&, sdk::orvia::LoadError, const std::string&) override {}

  private:
    std::atomic<bool>& calledAfterGone_;
    bool alive_ = true;
};

}  // namespace

TEST(SdkEvents, NothingReachesAnUndoneRegistrationOrADestroyedAdEvenWhileEventsRace) {
    engine::Engine engine;
    engine::MainThreadQueue& queue = engine.mainThread();
    Profile profile = Profile::manual();
    // An answer may take up to 0.005, or 25 driver steps of 0.0002, so teardown can fall between a
    // request and its answer.
    for (auto& [network, np] : profile.networks)
        for (auto& [format, fp] : np.formats) fp.latencyMax = 0.005;  // answers still in flight
    TestSimulator sim(engine, nullptr, profile);
    std::atomic<bool> calledAfterGone{false};
    std::atomic<bool> stop{false};
    std::thread sdkDriver([&] {  // keeps raising events while the main thread tears down
        while (!stop) sim.advanceBy(0.0002);
    });
    for (int round = 0; round < 300; ++round) {
        auto ad = std::make_unique<sdk::admob::Interstitial>(engine, "i");
        auto adGone = std::make_shared<Gone>(calledAfterGone);
        ad->onLoaded([adGone] { adGone->called(); });
        auto handlersGone = std::make_shared<Gone>(calledAfterGone);
        sdk::applovin::InterstitialHandlers h;
        h.onLoaded = [handlersGone](const std::string&, const sdk::applovin::AdInfo&) {
            handlersGone->called();
        };
        auto registration = sdk::applovin::addInterstitialHandlers(engine, h);
        auto listener = std::make_unique<Listening>(calledAfterGone);
        for (int i = 0; i < 5; ++i) {
            ad->load({});
            sdk::applovin::loadInterstitial(engine, "a");
            sdk::orvia::load(engine, "o", listener.get());
        }
        queue.drain();
        // Alternates the two ways to end an ad: destroy() on odd rounds, the destructor on even
        // ones.
        if (round % 2) {
            ad->destroy();
        } else {
            ad.reset();
        }
        // Set once the teardown has returned: a callback during it is allowed, one after it is a
        // fault. The registration below follows the same order.
        adGone->gone = true;
        registration.reset();
        handlersGone->gone = true;
        listener.reset();
        queue.drain();
    }
    // The driver loops until it sees this, so join() would not return without it.
    stop = true;
    sdkDriver.join();
    // Delivers what the driver raised since the last drain, so a late call is caught before the
    // flag is read.
    queue.drain();
    EXPECT_FALSE(calledAfterGone);
}
