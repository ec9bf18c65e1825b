#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/MainThreadQueue.h"
#include "sdk/sim/Simulator.h"
#include "tests/support/TestSimulator.h"

// A simulator in manual mode attached to an engine that runs no scene (the app the stand-ins
// serve), and a game side that sees SDK events only through its main-thread queue, as the
// adapters do.
class SdkFixture : public ::testing::Test {
  protected:
    explicit SdkFixture(sdk::sim::Profile profile = sdk::sim::Profile::manual())
        : sim(
              engine, [this] { return online.load(); }, std::move(profile), 7) {}

    void TearDown() override {
        EXPECT_FALSE(onMainThread) << "an AdMob or AppLovin event was raised on the main thread";
        EXPECT_FALSE(offMainThread) << "an Orvia listener call arrived off the main thread";
    }

    // For handlers on an SDK thread: hands `what` over to the main thread.
    void handOver(std::string what) {
        if (std::this_thread::get_id() == mainThread) onMainThread = true;
        queue.post([this, what = std::move(what)] { seen.push_back(what); });
    }

    // For listener calls that must already be on the main thread.
    void note(std::string what) {
        if (std::this_thread::get_id() != mainThread) offMainThread = true;
        seen.push_back(std::move(what));
    }

    // Moves time on, then drains the queue: what the game saw since the last call.
    std::vector<std::string> after(double seconds) {
        sim.advanceBy(seconds);
        queue.drain();
        return std::exchange(seen, {});
    }

    void queueOutcome(sdk::sim::Network network, sdk::sim::Format format, const std::string& word,
                      int times = 1) {
        sim.queue(network, format, sdk::sim::Outcome::parse(network, format, word), times);
    }

    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<bool> online{true};
    engine::Engine engine;
    engine::MainThreadQueue& queue = engine.mainThread();
    TestSimulator sim;
    std::vector<std::string> seen;
    std::atomic<bool> onMainThread{false};   // an AdMob or AppLovin event raised on the main thread
    std::atomic<bool> offMainThread{false};  // an Orvia call that arrived off the main thread
};
