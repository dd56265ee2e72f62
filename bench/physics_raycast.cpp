// 10,000 ray casts through Physics::Raycast against the same casts made straight on Bullet, in a
// yard of 500 colliders. The engine casts with its own broadphase walk and closed-form shape tests
// (see docs/physics.md), so the ratio is that gain less what the wrapper costs: its filters, the
// look for transforms moved since the last query (QuerySync), and filling the hit.
#include <benchmark/benchmark.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr int kColliders = 500;
constexpr int kRays = 10000;
constexpr float kRayLength = 50.0f;

struct Ray {
    glm::vec3 origin, direction;
};

// An engine with a running scene of boxes, spheres and capsules strewn over 100 x 10 x 100 m,
// a fifth of them on another layer and a tenth of them triggers.
struct Yard {
    uf::Engine engine;
    std::vector<Ray> rays;

    explicit Yard(bool markStatic) {
        engine.BeginStaging("yard", "", 0);
        engine.CommitStaging();
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> spread(-50, 50), size(0.5f, 3.0f), unit(-1, 1);
        for (int i = 0; i < kColliders; ++i) {
            uf::GameObject* go = uf::GameObject::Create("C");
            go->isStatic = markStatic;
            go->layer = i % 5 == 0 ? 8 : 0;
            go->transform()->SetLocalPosition({spread(rng), spread(rng) * 0.1f, spread(rng)});
            uf::Collider* c = nullptr;
            if (i % 3 == 0) c = go->AddComponent<uf::BoxCollider>();
            else if (i % 3 == 1) c = go->AddComponent<uf::SphereCollider>();
            else c = go->AddComponent<uf::CapsuleCollider>();
            go->transform()->SetLocalScale(glm::vec3(size(rng)));
            c->isTrigger = i % 10 == 0;
        }
        for (int i = 0; i < kRays; ++i)
            rays.push_back({{spread(rng), spread(rng) * 0.1f, spread(rng)},
                            glm::normalize(glm::vec3(unit(rng), unit(rng) * 0.05f, unit(rng)))});
        engine.Frame(0.02f);
    }
};

// `static`: the colliders are on objects marked static, as level geometry is, which queries need
// not look over for moves.
void PhysicsRaycast(benchmark::State& state) {
    Yard yard(state.range(0) != 0);
    std::int64_t hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Ray& r : yard.rays) {
            uf::RaycastHit hit;
            hits += uf::Physics::Raycast(r.origin, r.direction, hit, kRayLength, uf::Physics::kAllLayers,
                                         uf::QueryTriggerInteraction::Collide);
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = static_cast<double>(hits);
    state.SetItemsProcessed(state.iterations() * kRays);
}

// The same rays straight on Bullet, with the same exact ray test for curved shapes Physics asks
// for; `exact` off uses Bullet's default, approximate one.
void BulletRayTest(benchmark::State& state) {
    Yard yard(false);
    btDiscreteDynamicsWorld& world = uf::PhysicsWorld::Find()->Bullet();
    const bool exact = state.range(0) != 0;
    std::int64_t hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Ray& r : yard.rays) {
            const btVector3 from(r.origin.x, r.origin.y, r.origin.z);
            const glm::vec3 end = r.origin + r.direction * kRayLength;
            const btVector3 to(end.x, end.y, end.z);
            btCollisionWorld::ClosestRayResultCallback result(from, to);
            if (exact)
                result.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest |
                                 btTriangleRaycastCallback::kF_FilterBackfaces;
            world.rayTest(from, to, result);
            hits += result.hasHit();
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = static_cast<double>(hits);
    state.SetItemsProcessed(state.iterations() * kRays);
}

// What a query pays before it casts: the look over the colliders for moved transforms.
void QuerySync(benchmark::State& state) {
    Yard yard(state.range(0) != 0);
    uf::PhysicsWorld& world = *uf::PhysicsWorld::Find();
    for (auto _ : state) world.SyncForQueries();
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(PhysicsRaycast)->Arg(1)->ArgName("static")->Unit(benchmark::kMillisecond);
BENCHMARK(PhysicsRaycast)->Arg(0)->ArgName("static")->Unit(benchmark::kMillisecond);
BENCHMARK(BulletRayTest)->Arg(1)->ArgName("exact")->Unit(benchmark::kMillisecond);
BENCHMARK(BulletRayTest)->Arg(0)->ArgName("exact")->Unit(benchmark::kMillisecond);
BENCHMARK(QuerySync)->Arg(1)->ArgName("static");
BENCHMARK(QuerySync)->Arg(0)->ArgName("static");
