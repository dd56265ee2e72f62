// Baking the navmesh of a 200 m x 200 m level with obstacles: from scratch, and from the cache.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/nav_level.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshSystem.h"

namespace uf {
namespace {

class BuildBench {
public:
    explicit BuildBench(const std::string& cache) {
        engine.BeginStaging("bench", "", 0);
        engine.CommitStaging();
        system = engine.System<NavMeshSystem>();
        system->SetCacheDirectory(cache);
    }
    Engine engine;
    NavMeshSystem* system = nullptr;
    NavGeometry level = bench::BenchLevel();
};

void BM_NavBuildCold(benchmark::State& state) {
    BuildBench b("");  // no cache: every build bakes
    for (auto _ : state) {
        b.system->Build(b.level);
        benchmark::DoNotOptimize(b.system->world());
    }
    state.counters["tiles"] = b.system->lastBuild().tiles;
    state.counters["triangles"] = b.level.triangleCount();
}
BENCHMARK(BM_NavBuildCold)->Unit(benchmark::kMillisecond);

void BM_NavBuildCached(benchmark::State& state) {
    const std::string cache = std::filesystem::temp_directory_path() / "uf-bench-navmesh-cache";
    BuildBench b(cache);
    b.system->Build(b.level);  // bakes once and stores it
    for (auto _ : state) {
        b.system->Build(b.level);
        if (!b.system->lastBuild().fromCache) state.SkipWithError("the cache missed");
    }
    std::filesystem::remove_all(cache);
}
BENCHMARK(BM_NavBuildCached)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace uf
