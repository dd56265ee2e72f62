// A physics step of ours against bare Bullet, side by side in one process: the same heap as
// bench/physics_step.cpp (a floor, N boxes and balls of 1 kg dropped and put back up every 60
// steps so they stay awake), once through our components and PhysicsWorld, once as a bare
// btDiscreteDynamicsWorld with the same shapes, friction, damping and sleeping thresholds.
// Reported: microseconds per step of each and their ratio, for several heap sizes (the cost per
// body as the heap grows).
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionRules.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

// At 0.02 s a step, the heap gets 1.2 simulated seconds to fall and settle between drops.
constexpr int kStepsPerDrop = 60;
constexpr float kStep = 0.02f;

// Square layers of 10 x 10 bodies, or 16 x 16 above 300, centred on the origin and 1.1 m apart,
// which leaves 0.1 m between the 1 m shapes. Body 123 of 300 is in column 3, row 2, layer 1: x =
// 3.3 - 4.95 = -1.65, y = 2.1, z = 2.2 - 4.95 = -2.75.
glm::vec3 Start(int i, int count) {
    const int side = count > 300 ? 16 : 10;
    const int layer = side * side;
    const float half = 0.55f * static_cast<float>(side - 1);
    return {static_cast<float>(i % side) * 1.1f - half, 1.0f + static_cast<float>(i / layer) * 1.1f,
            static_cast<float>((i / side) % side) * 1.1f - half};
}

// The lift cycles through 0 to 1.8 m by index, so neighbours in a row land at different moments;
// body 5 starts 1.5 m higher.
glm::vec3 DropAt(int i, int count) { return Start(i, count) + glm::vec3(0, 0.3f * static_cast<float>(i % 7), 0); }

// Bullet scales velocity by (1 - damping)^dt each step, so this solves for the damping that makes
// that factor 1 / (1 + drag * kStep). A drag of 0.05 gives 1 - 1.001^-50, about 0.049, and a drag
// of 0 gives 0.
float Damping(float drag) { return std::clamp(1.0f - std::pow(1.0f + drag * kStep, -1.0f / kStep), 0.0f, 1.0f); }

// Our side: components in an engine, stepped as the frame loop steps them.
class Ours {
public:
    explicit Ours(int count) : count_(count) {
        engine_.BeginStaging("heap", "", 0);
        engine_.CommitStaging();
        uf::GameObject* floor = uf::GameObject::Create("Floor");
        floor->transform()->SetLocalPosition({0, -0.5f, 0});
        floor->AddComponent<uf::BoxCollider>()->size = {60, 1, 60};
        for (int i = 0; i < count; ++i) {
            uf::GameObject* go = uf::GameObject::Create("Body");
            go->transform()->SetLocalPosition(Start(i, count));
            // Odd indices are boxes and even ones balls; Bare must use the same parity for the
            // heaps to match.
            if (i % 2) go->AddComponent<uf::BoxCollider>();
            else go->AddComponent<uf::SphereCollider>();
            bodies_.push_back(go->AddComponent<uf::Rigidbody>());
        }
        world_ = uf::PhysicsWorld::Find();
        Drop();
    }
    // Velocities are cleared along with the pose, otherwise a body would start its next fall with
    // the speed it had left.
    void Drop() {
        for (int i = 0; i < count_; ++i) {
            bodies_[i]->transform()->SetLocalPosition(DropAt(i, count_));
            bodies_[i]->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
            bodies_[i]->SetVelocity({0, 0, 0});
            bodies_[i]->SetAngularVelocity({0, 0, 0});
        }
    }
    // Calls the world directly instead of running an engine frame, so only the physics step is
    // timed.
    void Step() { world_->OnFixedStep(kStep); }

private:
    int count_;
    uf::Engine engine_;
    uf::PhysicsWorld* world_ = nullptr;
    std::vector<uf::Rigidbody*> bodies_;
};

// Bare Bullet: the same bodies, made and put back by hand.
class Bare {
public:
    explicit Bare(int count)
        : dispatcher_(&configuration_),
          world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
          box_(btVector3(0.5f, 0.5f, 0.5f)),
          ball_(0.5f),
          floorShape_(btVector3(30, 0.5f, 30)) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        // Zero mass makes the floor static. Its shape takes half extents, so this is the same 60 x
        // 1 x 60 box as in Ours, with its top at y = 0.
        floor_ = std::make_unique<btRigidBody>(0.0f, nullptr, &floorShape_);
        floor_->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        floor_->setFriction(uf::CollisionRules::kFriction);
        world_.addRigidBody(floor_.get());
        for (int i = 0; i < count; ++i) {
            btCollisionShape* shape = i % 2 ? static_cast<btCollisionShape*>(&box_) : &ball_;
            btVector3 inertia(0, 0, 0);
            // Bullet does not derive inertia from the shape by itself; left at zero, the bodies
            // could not be turned by contacts.
            shape->calculateLocalInertia(1.0f, inertia);
            auto body = std::make_unique<btRigidBody>(1.0f, nullptr, shape, inertia);
            body->setFriction(uf::CollisionRules::kFriction);
            body->setDamping(Damping(0.0f), Damping(0.05f));
            body->setSleepingThresholds(uf::BodyProxy::kSleepSpeed, uf::BodyProxy::kSleepSpeed);
            world_.addRigidBody(body.get());
            bodies_.push_back(std::move(body));
        }
        count_ = count;
        Drop();
    }
    // The world keeps raw pointers, and bodies_ and floor_ are destroyed before world_, so they
    // must be taken out first.
    ~Bare() {
        for (auto& b : bodies_) world_.removeRigidBody(b.get());
        world_.removeRigidBody(floor_.get());
    }
    void Drop() {
        for (int i = 0; i < count_; ++i) {
            const glm::vec3 at = DropAt(i, count_);
            btRigidBody& b = *bodies_[static_cast<std::size_t>(i)];
            b.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
            b.setLinearVelocity(btVector3(0, 0, 0));
            b.setAngularVelocity(btVector3(0, 0, 0));
            // Moving a body or setting its velocity does not wake it in Bullet; one that had
            // fallen asleep would hang where it was put.
            b.activate(true);
        }
    }
    // With zero substeps Bullet advances by exactly kStep in one step, without accumulating or
    // interpolating time.
    void Step() { world_.stepSimulation(kStep, 0); }

private:
    // Declaration order matters: the world is built from pointers to the four members above it and
    // must be destroyed before them.
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btBoxShape box_;
    btSphereShape ball_;
    btBoxShape floorShape_;
    std::unique_ptr<btRigidBody> floor_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    int count_ = 0;
};

void BM_StepAgainstBareBullet(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Ours ours(count);
    Bare bare(count);
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0.0, bareSeconds = 0.0;
    long steps = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ours.Step();
        const auto t1 = Clock::now();
        bare.Step();
        const auto t2 = Clock::now();
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        // Both heaps are put back after the same step and outside the clock readings, so the
        // counters leave the drops out, while the benchmark's own time column includes them.
        if (++steps % kStepsPerDrop == 0) {
            ours.Drop();
            bare.Drop();
        }
    }
    const double n = static_cast<double>(std::max(steps, 1L));
    state.counters["ours_us"] = oursSeconds / n * 1e6;
    state.counters["bare_us"] = bareSeconds / n * 1e6;
    state.counters["ratio"] = bareSeconds > 0 ? oursSeconds / bareSeconds : 0.0;
    state.counters["ours_us_per_body"] = oursSeconds / n * 1e6 / count;
    state.counters["bare_us_per_body"] = bareSeconds / n * 1e6 / count;
}
// Up to 300 bodies the layers hold 100 each; 1000 bodies take four layers of up to 256.
BENCHMARK(BM_StepAgainstBareBullet)->Arg(10)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
