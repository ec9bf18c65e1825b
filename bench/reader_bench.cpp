#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "app/AdReport.h"
#include "sdk/sim/Profile.h"

namespace {

constexpr int kObjects = 200000;

// `count` empty objects, one per key, inside one object.
std::string manyObjects(const char* prefix, int count) {
    std::string text = "{";
    for (int i = 0; i < count; ++i)
        text += (i ? ", \"" : "\"") + std::string(prefix) + std::to_string(i) + "\": {}";
    return text + "}";
}

// xmaspark report on a report of 200 000 placements: its reader is linear in its input.
void BM_ReaderReport200k(benchmark::State& state) {
    const std::string report = "{\"networks\": {}, \"placements\": " + manyObjects("p", kObjects) +
                               ", \"refusedByPacing\": {\"interstitial\": 0}}";
    for (auto _ : state) {
        std::ostringstream out, err;
        benchmark::DoNotOptimize(printAdReportText(report, "r.json", out, err));
    }
}
BENCHMARK(BM_ReaderReport200k)->Unit(benchmark::kMillisecond);

// The profile loader on 200 000 objects: parsed whole, then refused at its first unknown network.
void BM_ReaderProfile200k(benchmark::State& state) {
    const std::string profile = manyObjects("n", kObjects);
    for (auto _ : state) {
        try {
            sdk::sim::Profile::parse(profile, "p.json");
        } catch (const sdk::sim::ProfileError&) {
        }
    }
}
BENCHMARK(BM_ReaderProfile200k)->Unit(benchmark::kMillisecond);

}  // namespace
