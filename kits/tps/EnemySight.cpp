/*
 * Answers whether a target can be seen by running the cheap tests first: distance, then the view
 * cone, then a physics ray for cover. CanSee tests the target's own position, while CanSeePoint
 * takes a chosen point on it; both end in ClearBetween. That last step is static and uses no
 * component state, so other code can ask about cover alone.
 */
#include "kits/tps/EnemySight.h"

#include <glm/geometric.hpp>

#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(EnemySight, Behaviour) {
    t.Field("eyes", &EnemySight::eyes);
    t.Field("viewDistance", &EnemySight::viewDistance);
    t.Field("viewAngle", &EnemySight::viewAngle);
    t.Field("obstacleMask", &EnemySight::obstacleMask);
}

bool EnemySight::CanSee(const Transform* target) const {
    return target && CanSeePoint(target->position(), target);
}

bool EnemySight::CanSeePoint(const glm::vec3& to, const Transform* target) const {
    if (!target) return false;
    const Transform* eye = eyes ? eyes.get() : transform();
    const glm::vec3 from = eye->position();
    const glm::vec3 along = to - from;
    const float distance = glm::length(along);
    if (distance > viewDistance) return false;
    if (distance > 1e-4f) {
        // The cone's half angle is compared as a cosine: 120 degrees gives cos 60 = 0.5, so a
        // smaller dot product is outside. Closer than 1e-4 there is no direction to normalise, so
        // the cone is skipped.
        const float cosHalf = glm::cos(glm::radians(viewAngle * 0.5f));
        if (glm::dot(eye->forward(), along / distance) < cosHalf) return false;
    }
    return ClearBetween(from, to, LayerMask::GetMask(obstacleMask), target, transform());
}

namespace {
bool PartOf(const Transform* part, const Transform* whole) {
    return whole && part && (part == whole || part->IsChildOf(whole));
}
}  // namespace

bool EnemySight::ClearBetween(const glm::vec3& from, const glm::vec3& to, int layers, const Transform* target,
                              const Transform* self) {
    const glm::vec3 along = to - from;
    const float distance = glm::length(along);
    if (distance < 1e-4f) return true;
    for (const RaycastHit& hit : Physics::RaycastAll(from, along / distance, distance, layers,
                                                     QueryTriggerInteraction::Ignore)) {
        // Hits on the looker itself are passed over; the first other hit decides, so the result
        // depends on the order RaycastAll returns.
        if (PartOf(hit.transform, self)) continue;
        return PartOf(hit.transform, target);
    }
    return true;
}

int EnemySight::DefaultObstacles() { return LayerMask::GetMask({"Default", "Obstacle"}); }

}  // namespace uf
