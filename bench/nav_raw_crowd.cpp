// Our navigation against a bare DetourCrowd loop, in one process on one navmesh: the same number
// of agents follow targets that circle at 2 m/s. Ours: NavMeshAgent + AICharacterControl in an
// engine frame (an empty scene otherwise). Bare: snap each target to the mesh, ask the crowd for
// a move only when the target went more than kRequestStep from the last request, update the
// crowd. Reported: microseconds per frame of each, their ratio, and how closely each follows
// (median horizontal distance from agent to target over all frames and agents).
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "bench/nav_level.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/AICharacterControl.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/nav/NavWorld.h"

namespace uf {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kRequestStep = 0.5f;  // the bare loop asks again when its target moved this far
constexpr int kWarmFrames = 120;

float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// Where target i is on frame f: a circle of radius 3 m around its start, 2 m/s.
glm::vec3 TargetAt(const glm::vec3& start, int i, long f) {
    const float a = 2.0f / 3.0f * kFrame * static_cast<float>(f) + static_cast<float>(i);
    return start + glm::vec3(3.0f * std::cos(a), 0.0f, 3.0f * std::sin(a));
}

class Match {
public:
    explicit Match(int count) {
        engine.BeginStaging("bench", "", 0);
        engine.CommitStaging();
        system = engine.System<NavMeshSystem>();
        system->SetCacheDirectory("");
        system->Build(bench::BenchLevel());
        bench::LevelDice dice;
        for (int i = 0; i < count; ++i) {
            const glm::vec3 spot{dice.Range(-90, 90), 0, dice.Range(-90, 90)};
            GameObject* go = GameObject::Create("Walker");
            go->transform()->SetLocalPosition(spot);
            agents.push_back(go->AddComponent<NavMeshAgent>());
            Transform* target = GameObject::Create("Target")->transform();
            target->SetLocalPosition(spot + glm::vec3(8, 0, 0));
            go->AddComponent<AICharacterControl>()->SetTarget(target);
            targets.push_back(target);
            starts.push_back(target->localPosition());
        }
        engine.Frame(kFrame);  // everyone placed on the mesh
        MakeBare();
        for (int i = 0; i < kWarmFrames; ++i) Step();
        lagOurs.clear();
        lagBare.clear();
        oursSeconds = bareSeconds = 0.0;
    }

    void MakeBare() {
        const NavWorld& world = *system->world();
        bare = dtAllocCrowd();
        bare->init(static_cast<int>(agents.size()), 1.0f, world.mesh());
        const dtObstacleAvoidanceParams avoidance = NavCrowd::AvoidanceParams();
        bare->setObstacleAvoidanceParams(0, &avoidance);
        for (NavMeshAgent* a : agents) {
            const glm::vec3 feet = a->transform()->position();
            dtCrowdAgentParams p;
            std::memset(&p, 0, sizeof p);
            p.radius = a->radius;
            p.height = a->height;
            p.maxAcceleration = a->acceleration;
            p.maxSpeed = a->speed;
            p.collisionQueryRange = p.radius * 12.0f;
            p.pathOptimizationRange = p.radius * 30.0f;
            p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                            DT_CROWD_OBSTACLE_AVOIDANCE;
            bare->addAgent(&feet.x, &p);
            requested.push_back(glm::vec3(1e9f));
        }
    }

    ~Match() { dtFreeCrowd(bare); }

    void Step() {
        ++frame;
        using Clock = std::chrono::steady_clock;
        for (std::size_t i = 0; i < targets.size(); ++i)
            targets[i]->SetLocalPosition(TargetAt(starts[i], static_cast<int>(i), frame));
        const auto t0 = Clock::now();
        engine.Frame(kFrame);
        const auto t1 = Clock::now();
        BareFrame();
        const auto t2 = Clock::now();
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        for (std::size_t i = 0; i < agents.size(); ++i) {
            const glm::vec3 target = TargetAt(starts[i], static_cast<int>(i), frame);
            lagOurs.push_back(Flat(agents[i]->transform()->position(), target));
            const float* p = bare->getAgent(static_cast<int>(i))->npos;
            lagBare.push_back(Flat({p[0], p[1], p[2]}, target));
        }
    }

    void BareFrame() {
        const NavWorld& world = *system->world();
        const float extents[3] = {2.0f, 4.0f, 2.0f};
        for (std::size_t i = 0; i < agents.size(); ++i) {
            const glm::vec3 target = TargetAt(starts[i], static_cast<int>(i), frame);
            if (Flat(target, requested[i]) <= kRequestStep) continue;
            dtPolyRef ref = 0;
            float onMesh[3];
            if (dtStatusFailed(world.query()->findNearestPoly(&target.x, extents, &world.filter(), &ref, onMesh)) ||
                !ref)
                continue;
            bare->requestMoveTarget(static_cast<int>(i), ref, onMesh);
            requested[i] = target;
        }
        bare->update(kFrame, nullptr);
    }

    static double Median(std::vector<float>& v) {
        if (v.empty()) return 0.0;
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    }

    Engine engine;
    NavMeshSystem* system = nullptr;
    dtCrowd* bare = nullptr;
    std::vector<NavMeshAgent*> agents;
    std::vector<Transform*> targets;
    std::vector<glm::vec3> starts;
    std::vector<glm::vec3> requested;
    std::vector<float> lagOurs, lagBare;
    double oursSeconds = 0.0, bareSeconds = 0.0;
    long frame = 0;
};

void BM_FollowingAgainstBareCrowd(benchmark::State& state) {
    Match match(static_cast<int>(state.range(0)));
    long frames = 0;
    for (auto _ : state) {
        match.Step();
        ++frames;
    }
    const double n = static_cast<double>(std::max(frames, 1L));
    state.counters["ours_us"] = match.oursSeconds / n * 1e6;
    state.counters["bare_us"] = match.bareSeconds / n * 1e6;
    state.counters["ratio"] = match.bareSeconds > 0 ? match.oursSeconds / match.bareSeconds : 0.0;
    state.counters["lag_ours_m"] = Match::Median(match.lagOurs);
    state.counters["lag_bare_m"] = Match::Median(match.lagBare);
}
BENCHMARK(BM_FollowingAgainstBareCrowd)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
}  // namespace uf
