// Each level scene played by the autoplay bot, headless: how many seconds of play one second of
// this machine runs (the goal is 1000). An iteration is one second of 60 Hz frames.
#include <benchmark/benchmark.h>

#include "bench/autoplay_run.h"

namespace uf {

static void BM_AutoplayScene(benchmark::State& state) {
    AutoplayRun run(static_cast<int>(state.range(0)), "uf-bench-autoplay-");
    Engine& engine = run.engine();
    if (!engine.LoadNow(static_cast<int>(state.range(0))).empty()) return state.SkipWithError("the scene does not load");
    for (int i = 0; i < 120; ++i) engine.Frame(1.0 / 60);  // past the loading and the first enemies
    for (auto _ : state)
        for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
    state.counters["levels"] = run.LevelsPlayed();
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayScene)->ArgName("scene")->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->MinTime(5.0);

}  // namespace uf
