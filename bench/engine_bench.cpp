#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace {

constexpr double kStep = 1.0 / 60;

// Three kinds of frame work, so the frame's walk meets several concrete types in a row, as in a
// scene.
class Spinner : public engine::Component {
  public:
    float angle = 0;
    void onFrame() override { angle += engine().time().frameSeconds(); }
};

class Grower : public engine::Component {
  public:
    float size = 1;
    void onFrame() override { size += 0.5f * engine().time().frameSeconds(); }
};

class Counter : public engine::Component {
  public:
    int frames = 0;
    void onFrame() override { frames += engine().time().frameSeconds() > 0; }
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

// One component an object, the three kinds in turn; returns them in creation order.
std::vector<engine::Component*> addMixed(engine::Engine& e, int count) {
    std::vector<engine::Component*> made;
    for (int i = 0; i < count; ++i) {
        engine::Object& o = e.createObject(std::to_string(i));
        if (i % 3 == 0)
            made.push_back(&o.add<Spinner>());
        else if (i % 3 == 1)
            made.push_back(&o.add<Grower>());
        else
            made.push_back(&o.add<Counter>());
    }
    return made;
}

void BM_FrameWithHooks(benchmark::State& state) {
    engine::Engine e;
    addMixed(e, static_cast<int>(state.range(0)));
    e.step(kStep);
    for (auto _ : state) e.step(kStep);
    state.SetItemsProcessed(state.iterations() * state.range(0));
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

// The yardstick: the same components, made by the engine (each object and each component an
// allocation of its own, in creation order), their frame hook called in a plain loop through base
// pointers. Three concrete types behind the pointers keep the call a real indirect call: in the
// -O3 build the loop body is a load of the vtable and a `call *0x30(%rax)` (checked with objdump),
// not an inlined add as a loop over a single final type becomes.
void BM_VirtualLoop(benchmark::State& state) {
    engine::Engine e;
    const std::vector<engine::Component*> components =
        addMixed(e, static_cast<int>(state.range(0)));
    e.step(kStep);
    for (auto _ : state) {
        for (engine::Component* c : components) c->onFrame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_VirtualLoop)->Arg(100)->Arg(1000)->Arg(10000);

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
