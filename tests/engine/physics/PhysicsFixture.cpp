/*
 * Gives each test an empty running scene, helpers that fill it, and frames of fixed length to
 * advance it. ProjectSettings::Current() is shared between tests that change it, so SetUp copies
 * it and TearDown puts the copy back. ContactLog turns physics callbacks into strings a test can
 * compare.
 */
#include "PhysicsFixture.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(ContactLog, Behaviour) {}

// The name is copied into the entry, so it stays readable after the other object is destroyed.
void ContactLog::OnTriggerEnter(Collider* other) { calls.push_back("Enter:" + other->name()); }
void ContactLog::OnTriggerExit(Collider* other) { calls.push_back("Exit:" + other->name()); }
void ContactLog::OnCollisionEnter(const Collision& collision) {
    calls.push_back("Hit:" + collision.collider->name());
    collisions.push_back(collision);
}

void PhysicsFixture::SetUp() {
    savedSettings_ = ProjectSettings::Current();
    engine_.BeginStaging("physics", "", 0);
    engine_.CommitStaging();
}

void PhysicsFixture::TearDown() { ProjectSettings::Current() = savedSettings_; }

void PhysicsFixture::Step(int frames) {
    // A fixed 0.02 s per frame, so Step(60) covers 1.2 s.
    for (int i = 0; i < frames; ++i) engine_.Frame(0.02f);
}

GameObject* PhysicsFixture::Make(const std::string& name, const glm::vec3& position, GameObject* parent) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    // Local to the parent: z = 2 under a parent at z = 4 is z = 6 in the world.
    go->transform()->SetLocalPosition(position);
    return go;
}

GameObject* PhysicsFixture::Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                                bool trigger) {
    GameObject* go = Make(name, position);
    auto* box = go->AddComponent<BoxCollider>();
    // Sized on the collider, leaving the transform's scale alone, so children are not stretched.
    box->size = size;
    box->isTrigger = trigger;
    return go;
}

GameObject* PhysicsFixture::Ball(const std::string& name, const glm::vec3& position, float radius, bool kinematic,
                                 bool gravity) {
    GameObject* go = Make(name, position);
    go->AddComponent<SphereCollider>()->radius = radius;
    auto* rb = go->AddComponent<Rigidbody>();
    rb->isKinematic = kinematic;
    rb->useGravity = gravity;
    return go;
}

}  // namespace uf
