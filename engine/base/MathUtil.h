#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace uf {

// Euler angles in degrees, applied Z, then X, then Y (roll, pitch, yaw), to a quaternion.
glm::quat QuatFromEuler(const glm::vec3& degrees);
// The inverse: each angle in [0, 360).
glm::vec3 EulerFromQuat(const glm::quat& rotation);
// An angle brought into [0, 360), with values a hair below 360 or above 0 snapped to 0.
float NormalizeAngle(float degrees);

}  // namespace uf
