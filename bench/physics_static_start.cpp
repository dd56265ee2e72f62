// Scene start-up with many static colliders: the objects made, then the first frames, which put
// every collider into the collision world (and bake nothing: no navigation here). The time per
// collider should stay flat from 25k to 500k colliders.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

namespace {

void StaticColliderStart(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    for (auto _ : state) {
        auto engine = std::make_unique<uf::Engine>();
        engine->BeginStaging("yard", "", 0);
        engine->CommitStaging();
        for (int i = 0; i < count; ++i) {
            uf::GameObject* go = uf::GameObject::Create("Crate");
            go->isStatic = true;
            go->transform()->SetLocalPosition({static_cast<float>(i % side) * 2.0f, 0.5f,
                                              static_cast<float>(i / side) * 2.0f});
            go->AddComponent<uf::BoxCollider>();
        }
        for (int frame = 0; frame < 3; ++frame) engine->Frame(1.0 / 60.0);
        state.PauseTiming();  // tearing the scene down is not start-up
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["per_million_colliders"] = benchmark::Counter(
        static_cast<double>(count) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(StaticColliderStart)->Arg(25000)->Arg(100000)->Arg(500000)->Unit(benchmark::kMillisecond)->Iterations(1);
