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
        const float cosHalf = glm::cos(glm::radians(viewAngle * 0.5f));
        if (glm::dot(eye->forward(), along / distance) < cosHalf) return false;
    }
    RaycastHit hit;
    if (!Physics::Linecast(from, to, hit, LayerMask::GetMask(obstacleMask), QueryTriggerInteraction::Ignore))
        return true;
    return hit.transform && (hit.transform == target || hit.transform->IsChildOf(target));
}

}  // namespace uf
