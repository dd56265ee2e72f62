#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/base/Ref.h"
#include "engine/base/TypeMacros.h"

namespace uf {

class Transform;

// The springy part of a weapon's motion: a kick (back and muzzle up) that eases back to the
// rest pose, a walking bob, and a sway that lets the gun lag a turn of the view a little and
// settle, all laid over the rest pose of the weapon's model.
struct RecoilSpring {
    UF_RECORD(RecoilSpring)
    float returnSpeed = 12.0f;  // 1/s: how fast a kick settles
    float kickBack = 0.04f;     // metres back per kick
    float bobAmount = 0.012f;   // metres at walking speed
    float bobFrequency = 9.0f;  // radians per metre walked
    float swayAmount = 0.25f;   // degrees of lag per degree the view turned
    float swayMax = 4.0f;       // degrees, at most
    float swayReturn = 8.0f;    // 1/s: how fast the gun catches up with the view

    void Init(Transform* target);
    void Kick(float degrees);
    // The view turned by `lookDegrees` (x yaw to the right, y pitch up) since the last frame.
    void Sway(const glm::vec2& lookDegrees);
    // One frame: settle the kick, bob by how far the carrier moved, and pose the target.
    void Update(float dt, float distanceMoved);
    bool initialised() const { return static_cast<bool>(target_); }

private:
    Ref<Transform> target_;
    glm::vec3 restPosition_{0.0f};
    glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float kickAngle_ = 0.0f;
    float kickOffset_ = 0.0f;
    float bobPhase_ = 0.0f;
    float bobWeight_ = 0.0f;
    glm::vec2 sway_{0.0f};  // degrees the gun trails the view: x yaw, y pitch
};

}  // namespace uf
