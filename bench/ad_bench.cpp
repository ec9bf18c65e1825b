#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Engine.h"
#include "sdk/sim/SdkThread.h"

namespace {

constexpr double kStep = 1.0 / 60;

// An ad network's event, raised on its SDK's thread, to the game's reaction on the main thread:
// the adapters hand events over through the main-thread queue, which each frame drains. The
// game runs frames back to back, so this is the hand-over plus the wait for the next drain.
void BM_AdEventToReaction(benchmark::State& state) {
    engine::Engine e;
    sdk::sim::SdkThread network;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        bool reacted = false;
        const auto raised = Clock::now();
        network.run([&] { e.mainThread().post([&reacted] { reacted = true; }); }, 1);
        while (!reacted) e.step(kStep);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - raised).count());
    }
}
BENCHMARK(BM_AdEventToReaction)->UseManualTime();

}  // namespace
