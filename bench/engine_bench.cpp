#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace {

class Spinner : public engine::Component {
  public:
    float angle = 0;
    void onFrame() override { angle += engine().time().frameSeconds(); }
};

// The same work as Spinner, called straight through a virtual function.
struct Plain {
    virtual ~Plain() = default;
    virtual void frame(float dt) { angle += dt; }
    float angle = 0;
};

void BM_FrameWithSpinners(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < state.range(0); ++i) e.createObject("O" + std::to_string(i)).add<Spinner>();
    e.step(1.0 / 60);
    for (auto _ : state) e.step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithSpinners)->Arg(100)->Arg(1000);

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
