#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene_io/SceneLoader.h"

namespace {

constexpr double kStep = 1.0 / 60;
constexpr int kPark = 2;

// A frame as a headless run has it: the log keeps no line past its frame.
void frame(engine::Engine& e) {
    e.step(kStep);
    e.log().clear();
}

// The game's own park, headless, with `animals` patrolling animals (the park's reindeer and
// copies of it, each a little apart). False when the scenes cannot be read.
bool openPark(engine::Engine& e, benchmark::State& state, int animals) {
    auto list = engine::readBuildList(std::filesystem::path(XP_SOURCE_DIR) / "scenes/build.json");
    if (auto* error = std::get_if<std::string>(&list)) {
        state.SkipWithError(error->c_str());
        return false;
    }
    e.scenes().setBuildList(std::get<std::vector<engine::SceneEntry>>(std::move(list)));
    e.scenes().load(kPark);
    e.step(kStep);
    engine::Object* reindeer = e.find("Reindeer");
    if (!reindeer) {
        state.SkipWithError("the park has no reindeer");
        return false;
    }
    for (int i = 1; i < animals; ++i) {
        const engine::Vec3 at =
            reindeer->worldPosition() + engine::Vec3{float(i % 60), 0, float(i / 60)};
        e.copy(*reindeer, at, reindeer->worldRotation());
    }
    for (int i = 0; i < 60; ++i) frame(e);  // past every first frame
    return true;
}

// One park frame, after the given hours in the park (its animals roar into new objects).
void BM_ParkFrame(benchmark::State& state) {
    engine::Engine e;
    if (!openPark(e, state, 1)) return;
    for (long i = state.range(0) * 3600 * 60; i > 0; --i) frame(e);
    for (auto _ : state) frame(e);
}
BENCHMARK(BM_ParkFrame)->Arg(0)->Arg(10);

// The park with its animals: per frame, every animal walks and every zone checks it.
void BM_ParkWithPatrollingAnimals(benchmark::State& state) {
    engine::Engine e;
    if (!openPark(e, state, static_cast<int>(state.range(0)))) return;
    for (auto _ : state) frame(e);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParkWithPatrollingAnimals)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
