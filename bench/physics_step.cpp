// One physics step with 300 bodies awake: boxes and balls dropped in a heap onto a floor, put
// back up before they settle so they stay awake. Counts everything the world does in a step:
// bringing Bullet up to date, the step itself, writing transforms back, contact bookkeeping.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr int kBodies = 300;
constexpr int kStepsPerDrop = 60;  // a heap this size is still busy after 1.2 s

void PhysicsStep(benchmark::State& state) {
    uf::Engine engine;
    engine.BeginStaging("heap", "", 0);
    engine.CommitStaging();
    uf::GameObject* floor = uf::GameObject::Create("Floor");
    floor->transform()->SetLocalPosition({0, -0.5f, 0});
    floor->AddComponent<uf::BoxCollider>()->size = {40, 1, 40};
    std::vector<uf::Rigidbody*> bodies;
    std::vector<glm::vec3> starts;
    for (int i = 0; i < kBodies; ++i) {
        uf::GameObject* go = uf::GameObject::Create("Body");
        const glm::vec3 at{(i % 10) * 1.1f - 5.0f, 1.0f + (i / 100) * 1.1f, ((i / 10) % 10) * 1.1f - 5.0f};
        go->transform()->SetLocalPosition(at);
        if (i % 2) go->AddComponent<uf::BoxCollider>();
        else go->AddComponent<uf::SphereCollider>();
        bodies.push_back(go->AddComponent<uf::Rigidbody>());
        starts.push_back(at);
    }
    uf::PhysicsWorld& world = *uf::PhysicsWorld::Find();
    auto drop = [&] {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            bodies[i]->transform()->SetLocalPosition(starts[i] + glm::vec3(0, 0.3f * float(i % 7), 0));
            bodies[i]->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
            bodies[i]->SetVelocity({0, 0, 0});
            bodies[i]->SetAngularVelocity({0, 0, 0});
        }
    };
    drop();
    int steps = 0;
    double awake = 0;
    for (auto _ : state) {
        world.OnFixedStep(0.02f);
        if (++steps % kStepsPerDrop == 0) {
            state.PauseTiming();
            for (uf::Rigidbody* rb : bodies) awake += rb->isSleeping() ? 0 : 1;
            drop();
            state.ResumeTiming();
        }
    }
    state.counters["awake_at_drop"] = steps >= kStepsPerDrop ? awake / (steps / kStepsPerDrop) : kBodies;
}

}  // namespace

BENCHMARK(PhysicsStep)->Unit(benchmark::kMicrosecond);

namespace {

// A camp's worth of sentries: 20 kinematic bodies each carrying a sight sphere of radius 18 (a
// trigger) among 400 crates, range(0) of them stepping 1 cm each step and the rest standing
// still. A still sentry's pairs keep what was found for them the step before.
void PhysicsStepSentries(benchmark::State& state) {
    uf::Engine engine;
    engine.BeginStaging("camp", "", 0);
    engine.CommitStaging();
    for (int i = 0; i < 400; ++i) {
        uf::GameObject* crate = uf::GameObject::Create("Crate");
        crate->transform()->SetLocalPosition({(i % 20) * 3.0f - 30.0f, 0.5f, (i / 20) * 3.0f - 30.0f});
        crate->AddComponent<uf::BoxCollider>();
    }
    std::vector<uf::Transform*> sentries;
    for (int i = 0; i < 20; ++i) {
        uf::GameObject* sentry = uf::GameObject::Create("Sentry");
        sentry->transform()->SetLocalPosition({(i % 5) * 12.0f - 24.0f, 1.0f, (i / 5) * 12.0f - 18.0f});
        auto* sight = sentry->AddComponent<uf::SphereCollider>();
        sight->radius = 18;
        sight->isTrigger = true;
        sentry->AddComponent<uf::Rigidbody>()->isKinematic = true;
        sentries.push_back(sentry->transform());
    }
    uf::PhysicsWorld& world = *uf::PhysicsWorld::Find();
    const int walking = static_cast<int>(state.range(0));
    float step = 0.01f;
    for (auto _ : state) {
        for (int i = 0; i < walking; ++i) {
            uf::Transform* sentry = sentries[static_cast<std::size_t>(i)];
            sentry->SetLocalPosition(sentry->localPosition() + glm::vec3(step, 0, 0));
        }
        step = -step;
        world.OnFixedStep(0.02f);
    }
}

}  // namespace

BENCHMARK(PhysicsStepSentries)->ArgName("walking")->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);
