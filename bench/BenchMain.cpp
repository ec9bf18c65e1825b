// The main of the benchmarks: registers every layer's component types, as the game does, so
// the park's scene file loads, then runs the benchmarks.
#include <benchmark/benchmark.h>

#include "ads/registerAdComponents.h"
#include "engine/registerEngineComponents.h"
#include "game/registerGameComponents.h"
#include "sdk/registerStandIns.h"

int main(int argc, char** argv) {
    engine::registerEngineComponents();
    sdk::registerStandIns();
    ads::registerAdComponents();
    game::registerGameComponents();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
