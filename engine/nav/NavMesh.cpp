/*
 * Answers one-off navmesh questions against the world the NavMeshSystem holds at that moment,
 * fetched anew by each call. Every query clears its output first, takes its starting point to the
 * nearest polygon and works on from there. Results are plain values in world space, so callers
 * never handle polygon references.
 */
#include "engine/nav/NavMesh.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/nav/NavMeshSystem.h"
#include "engine/nav/NavWorld.h"

namespace uf {

namespace {

const glm::vec3 kEndExtents{5.0f, 5.0f, 5.0f};

const NavWorld* World() {
    const NavMeshSystem* system = NavMeshSystem::Find();
    return system ? system->world() : nullptr;
}

}  // namespace

bool NavMesh::SamplePosition(const glm::vec3& position, float maxDistance, NavMeshHit& hit) {
    hit = NavMeshHit{};
    const NavWorld* world = World();
    // The negated comparison also rejects NaN, and the sum turns non-finite as soon as one
    // coordinate is.
    if (!world || !(maxDistance >= 0.0f) || !std::isfinite(position.x + position.y + position.z)) return false;
    dtPolyRef ref = 0;
    glm::vec3 nearest;
    // An infinite distance is allowed; the cap keeps the search box finite.
    const float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
    if (!world->FindNearest(position, glm::vec3(reach), ref, nearest)) return false;
    const float distance = glm::length(nearest - position);
    // With a reach of 1, a point 0.8 m off along both x and z is 1.13 m away and is refused.
    if (distance > reach) return false;  // inside the box but outside the sphere
    hit.position = nearest;
    // Plain up, not the slope of the surface.
    hit.normal = glm::vec3(0.0f, 1.0f, 0.0f);
    hit.distance = distance;
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path) {
    path.Clear();
    const NavWorld* world = World();
    dtPolyRef startRef = 0, endRef = 0;
    glm::vec3 start, end;
    if (!world || !world->FindNearest(from, kEndExtents, startRef, start) ||
        !world->FindNearest(to, kEndExtents, endRef, end))
        return false;
    std::vector<dtPolyRef> polys;
    bool partial = false, truncated = false;
    if (!world->FindPath(startRef, start, endRef, end, polys, partial, truncated)) return false;
    // The polygons stop short of the target, so the end is drawn back onto the last one before
    // corners are laid through them.
    if (partial || truncated) end = world->ClosestPointOn(polys.back(), end);
    path.corners = world->Corners(start, end, polys, NavWorld::kMaxPathPolys);
    path.status = partial || truncated ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return !path.corners.empty();
}

bool NavMesh::Raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit) {
    hit = NavMeshHit{};
    const NavWorld* world = World();
    dtPolyRef startRef = 0;
    glm::vec3 start;
    if (!world || !world->FindNearest(from, glm::vec3(1.0f, 2.0f, 1.0f), startRef, start)) return false;
    float t = 0.0f;
    float normal[3] = {0, 0, 0};
    dtPolyRef visited[NavWorld::kMaxPathPolys];
    int visitedCount = 0;
    if (dtStatusFailed(world->query()->raycast(startRef, &start.x, &to.x, &world->filter(), &t, normal, visited,
                                               &visitedCount, NavWorld::kMaxPathPolys)))
        return false;
    const bool blocked = t <= 1.0f;  // Detour answers FLT_MAX when the line reaches `to`
    // t is a fraction of the line: 0.25 on a 4 m line stops it after 1 m.
    const glm::vec3 end = blocked ? start + (to - start) * t : to;
    hit.position = end;
    // The ray is cast in the horizontal plane, so the height comes from the last polygon it
    // crossed.
    if (visitedCount > 0) world->query()->getPolyHeight(visited[visitedCount - 1], &end.x, &hit.position.y);
    hit.normal = {normal[0], normal[1], normal[2]};
    hit.distance = glm::length(glm::vec2(hit.position.x - start.x, hit.position.z - start.z));
    hit.hit = blocked;
    // When nothing blocks the line the answer is false, yet hit still holds the end position and
    // distance.
    return blocked;
}

}  // namespace uf
