#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace {

constexpr double kStep = 1.0 / 60;

class Spinner : public engine::Component {
  public:
    float angle = 0;
    void onFrame() override { angle += engine().time().frameSeconds(); }
};

// A component with data only, like most of a scene's: no hook the frame visits.
class Marker : public engine::Component {
  public:
    int value = 0;
};

class Ticker : public engine::Component {
  public:
    int ticks = 0;
    void onCreate() override { callRepeating(0.5, 0.5, &Ticker::tick); }
    void tick() { ++ticks; }
};

// The same work as Spinner, called straight through a virtual function.
struct Plain {
    virtual ~Plain() = default;
    virtual void frame(float dt) { angle += dt; }
    float angle = 0;
};

template <class T>
void frameWith(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < state.range(0); ++i) e.createObject(std::to_string(i)).add<T>();
    e.step(kStep);
    for (auto _ : state) e.step(kStep);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A frame of an engine with nothing in it: the fixed cost every other frame figure includes.
void BM_EmptyFrame(benchmark::State& state) {
    engine::Engine e;
    e.step(kStep);
    for (auto _ : state) e.step(kStep);
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWithHooks(benchmark::State& state) {
    frameWith<Spinner>(state);
}
BENCHMARK(BM_FrameWithHooks)->RangeMultiplier(10)->Range(10, 100000);

void BM_FrameWithoutHooks(benchmark::State& state) {
    frameWith<Marker>(state);
}
BENCHMARK(BM_FrameWithoutHooks)->RangeMultiplier(10)->Range(10, 100000);

// Components each repeating a call every half second: 1 in 30 frames runs them all.
void BM_FrameWithTimers(benchmark::State& state) {
    frameWith<Ticker>(state);
}
BENCHMARK(BM_FrameWithTimers)->RangeMultiplier(10)->Range(10, 10000);

// The yardsticks: objects on the heap, one virtual call each; tight (all made in a row, so
// neighbours in memory) and scattered among other allocations, as components are.
void BM_PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<Plain>> objects;
    for (int i = 0; i < state.range(0); ++i) objects.push_back(std::make_unique<Plain>());
    for (auto _ : state) {
        for (auto& o : objects) o->frame(1.0f / 60);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(100)->Arg(1000);

void BM_ScatteredVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<Plain>> objects;
    std::vector<std::unique_ptr<char[]>> between;
    for (int i = 0; i < state.range(0); ++i) {
        objects.push_back(std::make_unique<Plain>());
        between.push_back(std::make_unique<char[]>(200));
    }
    for (auto _ : state) {
        for (auto& o : objects) o->frame(1.0f / 60);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScatteredVirtualLoop)->Arg(100)->Arg(1000);

void BM_FindByNameAmong1000(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < 1000; ++i) e.createObject("Object" + std::to_string(i));
    for (auto _ : state) benchmark::DoNotOptimize(e.find("Object999"));
}
BENCHMARK(BM_FindByNameAmong1000);

void BM_PostAndDrain100000(benchmark::State& state) {
    engine::MainThreadQueue queue;
    long sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100000; ++i) queue.post([&sum] { ++sum; });
        queue.drain();
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PostAndDrain100000)->Unit(benchmark::kMillisecond);

}  // namespace
