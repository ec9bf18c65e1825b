#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/store/Store.h"

namespace {

namespace fs = std::filesystem;

// One save of ten changed keys, as after a reward, including the file's sync to disk.
void BM_StoreSaveTenKeys(benchmark::State& state) {
    std::string dir = (fs::temp_directory_path() / "xp_store_bench_XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        auto store = engine::Store::open(fs::path(dir) / engine::Store::kFileName, nullptr);
        int gen = 0;
        for (auto _ : state) {
            ++gen;
            for (int i = 0; i < 10; ++i) store->setInt(std::to_string(i), gen);
            benchmark::DoNotOptimize(store->save());
        }
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_StoreSaveTenKeys)->Unit(benchmark::kMicrosecond);

}  // namespace
