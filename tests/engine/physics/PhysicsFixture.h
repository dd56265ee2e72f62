#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace uf {

// Writes down the physics calls its object receives, as "Enter:Other", "Exit:Other", "Hit:Other".
class ContactLog : public Behaviour {
    UF_OBJECT(ContactLog)
public:
    std::vector<std::string> calls;
    std::vector<Collision> collisions;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
    void OnCollisionEnter(const Collision& collision) override;
};

// An empty running scene; each Step() is one frame holding exactly one physics step.
class PhysicsFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void Step(int frames = 1);

    GameObject* Make(const std::string& name, const glm::vec3& position, GameObject* parent = nullptr);
    // A box collider object of the given size.
    GameObject* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size, bool trigger = false);
    // A sphere with a rigid body (no gravity unless asked).
    GameObject* Ball(const std::string& name, const glm::vec3& position, float radius, bool kinematic = false,
                     bool gravity = false);

    ProjectSettings savedSettings_;
    Engine engine_;
};

}  // namespace uf
