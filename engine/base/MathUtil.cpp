/*
 * Converts between Euler angles in degrees and quaternions. EulerFromQuat relies on the same Y * X
 * * Z product that QuatFromEuler builds, so the two must change together.
 */
#include "engine/base/MathUtil.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

namespace uf {

glm::quat QuatFromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

float NormalizeAngle(float degrees) {
    // fmod keeps the sign, so -450 gives -90 and the next line makes it 270.
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 360.0f - 1e-4f || a < 1e-4f) a = 0.0f;
    return a;
}

glm::vec3 EulerFromQuat(const glm::quat& rotation) {
    // R = Ry * Rx * Rz; m(row, col) below, glm stores columns.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    auto at = [&](int row, int col) { return m[col][row]; };
    // In this product element (1, 2) is -sin(x). Near ±1, cos(x) vanishes and both atan2 calls
    // below would lose their arguments, hence the separate branch.
    const float sx = -at(1, 2);
    float x, y, z;
    if (std::abs(sx) < 0.9999999f) {
        x = std::asin(sx);
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {  // looking straight up or down: roll folds into yaw
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.0f;
    }
    return {NormalizeAngle(glm::degrees(x)), NormalizeAngle(glm::degrees(y)), NormalizeAngle(glm::degrees(z))};
}

}  // namespace uf
