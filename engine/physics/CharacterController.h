#pragma once
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFlags.h"
#include "engine/physics/MoveMemo.h"

namespace uf {

// An upright capsule moved by sweeps rather than forces: it slides along walls, steps up ledges
// up to `stepOffset`, keeps to the ground when walking down small steps and slopes, and does not
// climb slopes steeper than `slopeLimit`. It keeps `skinWidth` away from what it touches. Other
// bodies meet it as a kinematic capsule and triggers see it as a rigid body.
class CharacterController : public Collider {
    UF_OBJECT(CharacterController)
public:
    float radius = 0.5f;
    float height = 2.0f;  // counts both caps
    glm::vec3 center{0.0f};
    float slopeLimit = 45.0f;  // degrees
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;
    // Layers (by name) whose colliders moving into it do not push it aside: it holds its ground
    // and they overlap it until they leave. It is still stopped by them when it moves itself.
    std::vector<std::string> notPushedBy;

    // Moves by `motion` (world units, not per second) as far as the world allows.
    CollisionFlags Move(const glm::vec3& motion);
    bool isGrounded() const { return grounded_; }
    // What the last move achieved, per second of the frame it was made in.
    glm::vec3 velocity() const { return velocity_; }
    CollisionFlags collisionFlags() const { return flags_; }

    ShapeDesc Desc() const override;
    void CheckFields(ReadContext& ctx) const override;

private:
    bool grounded_ = false;
    glm::vec3 velocity_{0.0f};
    CollisionFlags flags_ = CollisionFlags::None;
    int PushMask();

    std::vector<std::string> pushNames_;  // notPushedBy as last turned into pushMask_
    int pushMask_ = ~0;
    MoveMemo memo_;  // standing still costs a look round, not a sweep
};

}  // namespace uf
