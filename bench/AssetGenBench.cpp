// The whole asset generation (models, pictures, sounds, prefabs, built-in designs) into a fresh
// folder, as the build runs it. Run it with taskset on two cores to see a two-core machine.

#include "Generator.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void BM_GenerateAssets(benchmark::State& state) {
    const auto out = std::filesystem::temp_directory_path() / "nail-atelier-assetgen-bench";
    std::size_t files = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(out);
        files = GenerateAssets(out.string()).size();
    }
    std::filesystem::remove_all(out);
    state.counters["files"] = static_cast<double>(files);
}
BENCHMARK(BM_GenerateAssets)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace
