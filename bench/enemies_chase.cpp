// The enemies of a big level hunting the player: 50 zombies, 10 soldiers and 10 zombie dogs
// chase a player who walks a circle on the benchmark level. One frame of the game (their AI,
// the navigation that moves them, and the rest of the frame) beside raw DetourCrowd moving 70
// agents at the same goals round the player over the same navmesh.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <cstring>
#include <vector>

#include "bench/nav_level.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/AICharacterControl.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/nav/NavWorld.h"
#include "game/enemies/AISoldierScript.h"
#include "game/enemies/ZombieDogAIController.h"
#include "game/level/GameControllerScript.h"
#include "kits/fps/FPSPlayerController.h"
#include "kits/zombie/ZombieAI.h"

namespace uf {
namespace {

constexpr int kZombies = 50, kSoldiers = 10, kDogs = 10;
constexpr float kFrame = 1.0f / 60;

// Where everybody starts: a ring 15 to 40 m round the middle of the level.
glm::vec3 Start(bench::LevelDice& dice) {
    const float a = dice.Range(0, 6.2831853f), r = dice.Range(15, 40);
    return {r * std::cos(a), 0, r * std::sin(a)};
}

glm::vec3 PlayerAt(long frame) {
    const float a = 0.004f * static_cast<float>(frame);
    return {6.0f * std::cos(a), 0, 6.0f * std::sin(a)};
}

class Hunt {
public:
    Hunt() {
        engine.BeginStaging("bench", "", 0);
        engine.CommitStaging();
        NavMeshSystem* system = engine.System<NavMeshSystem>();
        system->SetCacheDirectory("");
        system->Build(bench::BenchLevel());
        GameObject* playerObject = GameObject::Create("Player");
        player = playerObject->transform();
        auto* controller = playerObject->AddComponent<FPSPlayerController>();
        controller->maxHealth = controller->health = 1 << 30;
        auto* gcs = GameObject::Create("GameController")->AddComponent<GameControllerScript>();
        gcs->StandingFPS = true;
        gcs->Player = player;
        gcs->M_Player = controller;
        for (int i = 0; i < kZombies; ++i) Walker("Zombie", 2.5f)->AddComponent<ZombieAI>()->Alert();
        for (int i = 0; i < kSoldiers; ++i) {
            GameObject* go = Walker("Soldier", 3.2f);
            auto* soldier = go->AddComponent<AISoldierScript>();
            soldier->GCS = gcs;
            soldier->NMA = go->GetComponent<NavMeshAgent>();
            soldier->AICC = go->GetComponent<AICharacterControl>();
            soldier->PatrolSpeed = 3.2f;
            soldier->DetectPlayer();
        }
        for (int i = 0; i < kDogs; ++i) {
            GameObject* holder = GameObject::Create("ZombieDog");
            GameObject* go = Walker("Dog", 5.5f);
            go->transform()->SetParent(holder->transform(), true);
            auto* dog = go->AddComponent<ZombieDogAIController>();
            dog->GC = gcs;
            dog->NMA = go->GetComponent<NavMeshAgent>();
            dog->AICC = go->GetComponent<AICharacterControl>();
            dog->PatrolPoints.emplace_back(go->transform());
            dog->RunSpeed = 5.5f;
            dog->FoundPlayer();
        }
        for (int i = 0; i < 240; ++i) Frame();  // under way, the first ones already round the player
    }
    GameObject* Walker(const char* name, float speed) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetLocalPosition(Start(dice));
        go->AddComponent<NavMeshAgent>()->speed = speed;
        go->AddComponent<AICharacterControl>();
        return go;
    }
    void Frame() {
        player->SetLocalPosition(PlayerAt(++frame));
        engine.Frame(kFrame);
    }

    Engine engine;
    bench::LevelDice dice;
    Transform* player = nullptr;
    long frame = 0;
};

void BM_SeventyEnemiesHuntThePlayer(benchmark::State& state) {
    Hunt hunt;
    for (auto _ : state) hunt.Frame();
}
BENCHMARK(BM_SeventyEnemiesHuntThePlayer)->Unit(benchmark::kMicrosecond);

// The same moves straight on Detour's crowd, used with care: every agent asks for its point
// round the player again only once the point has moved half a metre, and the crowd steps.
class RawCrowd {
public:
    RawCrowd() {
        NavMeshSystem* system = engine.System<NavMeshSystem>();
        system->SetCacheDirectory("");
        system->Build(bench::BenchLevel());
        world = system->world();
        crowd = dtAllocCrowd();
        crowd->init(kAgents, 1.0f, world->mesh());
        dtCrowdAgentParams p;
        std::memset(&p, 0, sizeof p);
        p.radius = 0.4f;
        p.height = 1.8f;
        p.maxAcceleration = 10.0f;
        p.maxSpeed = 3.0f;
        p.collisionQueryRange = p.radius * 12.0f;
        p.pathOptimizationRange = p.radius * 30.0f;
        p.updateFlags =
            DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
        for (int i = 0; i < kAgents; ++i) {
            dtPolyRef ref = 0;
            glm::vec3 at;
            world->FindNearest(Start(dice), {1, 2, 1}, ref, at);
            crowd->addAgent(&at.x, &p);
        }
        for (int i = 0; i < 240; ++i) Frame();
    }
    ~RawCrowd() { dtFreeCrowd(crowd); }
    void Frame() {
        const glm::vec3 player = PlayerAt(++frame);
        for (int i = 0; i < kAgents; ++i) {
            const float a = 2.39996323f * static_cast<float>(i);
            const glm::vec3 goal = player + glm::vec3(std::cos(a), 0, std::sin(a)) * 1.1f;
            dtPolyRef ref = 0;
            glm::vec3 onMesh;
            if (!world->FindNearest(goal, {0.5f, 2, 0.5f}, ref, onMesh)) continue;
            if (frame > 1 && glm::length(onMesh - asked[i]) < 0.5f) continue;
            crowd->requestMoveTarget(i, ref, &onMesh.x);
            asked[i] = onMesh;
        }
        crowd->update(kFrame, nullptr);
    }

    static constexpr int kAgents = kZombies + kSoldiers + kDogs;
    Engine engine;
    bench::LevelDice dice;
    const NavWorld* world = nullptr;
    dtCrowd* crowd = nullptr;
    glm::vec3 asked[kAgents];
    long frame = 0;
};

void BM_RawDetourCrowdSameMoves(benchmark::State& state) {
    RawCrowd raw;
    for (auto _ : state) raw.Frame();
}
BENCHMARK(BM_RawDetourCrowdSameMoves)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace uf
