#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class Transform;

// An enemy's eyes: a target is seen when it is within `viewDistance`, inside the cone of
// `viewAngle` degrees around the eyes' forward, and nothing on the `obstacleMask` layers stands
// between (the target's own colliders do not hide it).
class EnemySight : public Behaviour {
    UF_OBJECT(EnemySight)
public:
    Ref<Transform> eyes;  // the object itself without one
    float viewDistance = 30.0f;
    float viewAngle = 120.0f;
    std::vector<std::string> obstacleMask{"Default", "Obstacle"};

    bool CanSee(const Transform* target) const;
    // `point` of `target` (its chest, say, rather than its feet on the ground), by the same rules.
    bool CanSeePoint(const glm::vec3& point, const Transform* target) const;

    // Whether nothing solid on `layers` stands between `from` and `to`: `target` and its parts do
    // not hide themselves, `self` and its parts are looked through, triggers never count.
    static bool ClearBetween(const glm::vec3& from, const glm::vec3& to, int layers, const Transform* target,
                             const Transform* self);
    static int DefaultObstacles();
};

}  // namespace uf
