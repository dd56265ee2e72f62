#include "game/autoplay/GrenadeArc.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "kits/fps/GrenadeThrower.h"

namespace uf {

namespace {
constexpr float kStep = 0.05f;      // seconds of flight per line cast
constexpr float kHandAhead = 0.6f;  // the thrower lets go this far in front of the camera
constexpr float kOverlap = 0.01f;   // metres each cast reaches back over the last
}  // namespace

std::optional<glm::vec3> GrenadeArc::FirstStrike(const glm::vec3& from, const glm::vec3& velocity, int layerMask,
                                                 float seconds) {
    const glm::vec3 g = Physics::gravity();
    glm::vec3 at = from;
    for (float t = kStep; t <= seconds + 1e-4f; t += kStep) {
        const glm::vec3 next = from + velocity * t + 0.5f * g * t * t;
        // Each cast starts a little behind the last one's end: a face met exactly at a step's end
        // would otherwise be missed by both casts (a ray starting on a face does not hit it).
        const glm::vec3 back = at - glm::normalize(next - at) * kOverlap;
        RaycastHit hit;
        if (Physics::Linecast(back, next, hit, layerMask, QueryTriggerInteraction::Ignore)) return hit.point;
        at = next;
    }
    return std::nullopt;
}

std::optional<glm::vec3> GrenadeArc::OfPlayersThrow(int layerMask) {
    const GrenadeThrower* thrower = GrenadeThrower::Instance.get();
    const Camera* cam = Camera::main();
    if (!thrower || !cam) return std::nullopt;
    const Transform* view = cam->gameObject()->transform();
    const glm::vec3 velocity = view->forward() * thrower->throwForce + glm::vec3(0.0f, thrower->throwLift, 0.0f);
    return FirstStrike(view->position() + view->forward() * kHandAhead, velocity, layerMask);
}

}  // namespace uf
