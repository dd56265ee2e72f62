// Every scene headless, as `undeadfront --headless` runs it: with the player idle (what a
// scripted or replayed run costs) and with the autoplay bot playing. An iteration is one second
// of 60 Hz frames, so x_real_time is seconds of play per second of this machine (goals: 3000
// idle, 1000 with the bot). The first two seconds (the level's start-up) are not timed.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/scene_run.h"

namespace uf {

// range(0): the scene in bench::kEveryScene; range(1): 1 with the bot playing.
static void BM_SceneHeadless(benchmark::State& state) {
    const bench::SceneChoice& choice = bench::kEveryScene[state.range(0)];
    const bool bot = state.range(1) != 0;
    bench::SceneRun run(choice, bot, std::string("scenes-") + choice.name);
    if (!run.loaded()) {
        state.SkipWithError("the scene does not load");
        return;
    }
    run.Frames(120);
    for (auto _ : state) run.Frames(60);
    if (bot) state.counters["levels"] = run.LevelsPlayed();
    state.SetLabel(std::string(choice.name) + (bot ? " bot" : " idle"));
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SceneHeadless)
    ->ArgNames({"scene", "bot"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {0}})
    ->ArgsProduct({{1, 2, 3, 4, 5, 6}, {1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace uf
