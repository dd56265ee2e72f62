// One character move on a level's kind of ground: a scaled triangle mesh (as the street's) with
// crates about, standing still or walking a circle, each with and without the move memo, so the
// memo's gain is a ratio measured in one run. Only the move itself (the sweeps, or the look
// round), not the world's sync before it.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/MoveMemo.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

void CharacterMove(benchmark::State& state) {
    const bool remembered = state.range(0) != 0;
    const bool walking = state.range(1) != 0;
    uf::Engine engine;
    engine.BeginStaging("ground", "", 0);
    engine.CommitStaging();
    uf::GameObject* ground = uf::GameObject::Create("Ground");
    ground->AddComponent<uf::MeshCollider>()->mesh = "plane";
    ground->transform()->SetLocalScale(glm::vec3(10.0f));  // 100 x 100 m
    for (int i = 0; i < 12; ++i) {  // just off the walked circle
        uf::GameObject* crate = uf::GameObject::Create("Crate");
        const float a = i * 0.5236f;
        crate->transform()->SetLocalPosition({8.5f * std::cos(a), 0.5f, 8.5f * std::sin(a)});
        crate->AddComponent<uf::BoxCollider>();
    }
    engine.Frame(0.02);
    uf::PhysicsWorld& world = *uf::PhysicsWorld::Find();
    world.SyncForQueries();
    uf::CharacterMotor::Setup setup;
    setup.radius = 0.4f;
    setup.height = 1.8f;
    setup.stepOffset = 0.35f;
    uf::CharacterMotor motor(world, setup);
    uf::MoveMemo memo;
    glm::vec3 centre{7.0f, 0.9f + setup.skinWidth, 0.0f};
    float heading = 0.0f;
    bool grounded = true;
    for (auto _ : state) {
        glm::vec3 motion{0.0f, -0.35f / 60, 0.0f};  // a grounded player's fall to keep to the ground
        if (walking) {
            heading += 4.0f / 60 / 7.0f;  // 4 m/s round a circle of 7 m
            motion += glm::vec3(-std::sin(heading), 0.0f, std::cos(heading)) * (4.0f / 60);
        }
        const uf::CharacterMotor::Result result = motor.Move(centre, motion, grounded, remembered ? &memo : nullptr);
        centre = result.centre;
        grounded = uf::HasFlag(result.flags, uf::CollisionFlags::Below);
        benchmark::DoNotOptimize(centre);
    }
    if (!grounded) state.SkipWithError("the character left the ground");
}

}  // namespace

BENCHMARK(CharacterMove)->ArgNames({"memo", "walking"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);
