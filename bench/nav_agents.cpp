// A hundred agents walking the benchmark level, one frame at a time: agents sent to far goals
// (a new one when they arrive), and agents whose character control follows a moving target.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/nav_level.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/AICharacterControl.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSystem.h"

namespace uf {
namespace {

constexpr int kAgents = 100;
constexpr float kFrame = 1.0f / 60;

class Walkers {
public:
    explicit Walkers(bool followTargets) {
        engine.BeginStaging("bench", "", 0);
        engine.CommitStaging();
        NavMeshSystem* system = engine.System<NavMeshSystem>();
        system->SetCacheDirectory("");
        system->Build(bench::BenchLevel());
        for (int i = 0; i < kAgents; ++i) {
            GameObject* go = GameObject::Create("Soldier");
            go->transform()->SetLocalPosition(Spot());
            agents.push_back(go->AddComponent<NavMeshAgent>());
            if (!followTargets) continue;
            Transform* target = GameObject::Create("Target")->transform();
            target->SetLocalPosition(go->transform()->localPosition() + glm::vec3(8, 0, 0));
            go->AddComponent<AICharacterControl>()->SetTarget(target);
            targets.push_back(target);
        }
        for (int i = 0; i < 120; ++i) Frame();  // warmed up: everyone under way
    }
    // One frame, sending agents that arrived to new goals; targets circle their agents' area.
    void Frame() {
        ++frame;
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const float a = 0.02f * static_cast<float>(frame) + static_cast<float>(i);
            targets[i]->SetLocalPosition(targets[i]->localPosition() + glm::vec3(std::cos(a), 0, std::sin(a)) * (2.0f * kFrame));
        }
        if (targets.empty())
            for (NavMeshAgent* a : agents)
                if (!a->hasPath()) a->SetDestination(Spot());
        engine.Frame(kFrame);
    }
    glm::vec3 Spot() { return {dice.Range(-90, 90), 0, dice.Range(-90, 90)}; }

    Engine engine;
    bench::LevelDice dice;
    std::vector<NavMeshAgent*> agents;
    std::vector<Transform*> targets;
    long frame = 0;
};

void BM_HundredAgentsToFarGoals(benchmark::State& state) {
    Walkers w(false);
    for (auto _ : state) w.Frame();
}
BENCHMARK(BM_HundredAgentsToFarGoals)->Unit(benchmark::kMicrosecond);

void BM_HundredAgentsFollowingTargets(benchmark::State& state) {
    Walkers w(true);
    for (auto _ : state) w.Frame();
}
BENCHMARK(BM_HundredAgentsFollowingTargets)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace uf
