/*
 * Holds no state of its own: each caller of Find passes in its own cache and search time, and
 * Visible tests a straight line from the eye to the Chest point.
 */
#include "kits/fps/PlayerSight.h"

#include <glm/geometric.hpp>

#include "engine/core/Objects.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "kits/fps/FPSPlayerController.h"

namespace uf {

FPSPlayerController* PlayerSight::Find(Ref<FPSPlayerController>& cache, float& nextSearch) {
    // The search by type runs only when the cache is empty and the caller's last search is at
    // least a second old.
    if (!cache && Time::time() >= nextSearch) {
        cache = FindObjectOfType<FPSPlayerController>();
        nextSearch = Time::time() + 1.0f;
    }
    return cache.get();
}

glm::vec3 PlayerSight::Chest(const FPSPlayerController& player) {
    return player.transform()->position() + glm::vec3(0, kChestHeight, 0);
}

int PlayerSight::BlockingLayers() { return LayerMask::GetMask({"Default", "Obstacle"}); }

bool PlayerSight::Visible(const glm::vec3& eye, const FPSPlayerController& player, float range) {
    const glm::vec3 target = Chest(player);
    // The range is exclusive and measured to the chest, and this cheap test spares the linecast
    // for distant players.
    if (glm::distance(eye, target) >= range) return false;
    RaycastHit hit;
    if (!Physics::Linecast(eye, target, hit, BlockingLayers(), QueryTriggerInteraction::Ignore)) return true;
    const Transform* body = player.transform();
    // The player's own colliders may lie on the line, so a hit on the body or its children still
    // counts as seen.
    return hit.transform && (hit.transform == body || hit.transform->IsChildOf(body));
}

}  // namespace uf
