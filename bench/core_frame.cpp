// Frame-loop costs: empty Update on many behaviours, many routines waiting one frame, and
// loading a scene of 1,000 objects from its file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/SceneLoader.h"

namespace uf {

// Times three engine costs using a behaviour that does almost nothing: its Update bumps a counter
// and its coroutine waits one frame at a time without ever ending, so the engine's own work
// dominates. The update and coroutine benchmarks stage an empty scene, fill it, and run one
// untimed frame before measuring. The loading benchmark writes a scene file that names this type
// and its registered field, then loads it again in every iteration.
class EmptyUpdate : public Behaviour {
    UF_OBJECT(EmptyUpdate)
public:
    int ticks = 0;
    void Update() override { ++ticks; }
    Routine Waiter() {
        for (;;) co_await NextFrame{};
    }
};
UF_REGISTER(EmptyUpdate, Behaviour) { t.Field("ticks", &EmptyUpdate::ticks); }

static void EmptyScene(Engine& engine) {
    engine.BeginStaging("bench", "", 0);
    engine.CommitStaging();
}

static void BM_UpdateBehaviours(benchmark::State& state) {
    Engine engine;
    EmptyScene(engine);
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("B")->AddComponent<EmptyUpdate>();
    engine.Frame(1.0 / 60);
    for (auto _ : state) engine.Frame(1.0 / 60);
    // The inverted rate gives time per behaviour: 1000 behaviours in a 20 microsecond frame come
    // out as 20 nanoseconds.
    state.counters["ns_per_behaviour"] = benchmark::Counter(
        static_cast<double>(state.range(0)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_UpdateBehaviours)->Arg(1000)->Arg(10000);

static void BM_ResumeRoutines(benchmark::State& state) {
    Engine engine;
    EmptyScene(engine);
    auto* host = GameObject::Create("Host")->AddComponent<EmptyUpdate>();
    // One host owns all the routines, so only a single Update runs beside them.
    for (int i = 0; i < state.range(0); ++i) host->StartCoroutine(host->Waiter());
    engine.Frame(1.0 / 60);
    for (auto _ : state) engine.Frame(1.0 / 60);
}
BENCHMARK(BM_ResumeRoutines)->Arg(10000);

static void BM_LoadScene(benchmark::State& state) {
    const auto path = std::filesystem::temp_directory_path() / "uf-bench-scene.json";
    {
        // The inner block closes the stream, so the whole text is written out before the first
        // load reads it.
        std::ofstream out(path);
        out << R"({"format": 1, "objects": [)";
        for (int i = 0; i < state.range(0); ++i)
            out << (i ? "," : "") << R"({"id": "o)" << i << R"(", "name": "Object)" << i << R"(", "position": [)" << i
                << R"(, 0, 1], "components": [{"type": "EmptyUpdate", "ticks": )" << i << "}]}";
        out << "]}";
    }
    Engine engine;
    for (auto _ : state) {
        auto problems = SceneLoader::Load(engine, path.string(), 0);
        if (!problems.empty()) state.SkipWithError(problems[0].c_str());
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadScene)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace uf
