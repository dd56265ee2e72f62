/*
 * Receives candidates and hits from a ray test, maps each hit to its collider and applies the
 * filter. It keeps a reference to the filter, which therefore has to outlive the query.
 */
#include "engine/physics/RayQuery.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/PhysicsWorld.h"

namespace uf {

RayQuery::RayQuery(const PhysicsWorld& world, const QueryFilter& filter, bool collectAll)
    : world_(world), filter_(filter), collectAll_(collectAll) {
    m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest | btTriangleRaycastCallback::kF_FilterBackfaces;
}

bool RayQuery::needsCollision(btBroadphaseProxy* proxy) const {
    return filter_.AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

btScalar RayQuery::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    const btCollisionObject* object = result.m_collisionObject;
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* collider = world_.ColliderOf(object, child);
    // Returning the old fraction unchanged lets the ray carry on past a rejected hit.
    if (!filter_.AcceptsHit(object, collider)) return m_closestHitFraction;  // look further
    Hit hit{collider, result.m_hitFraction,
            normalInWorldSpace ? result.m_hitNormalLocal
                               : object->getWorldTransform().getBasis() * result.m_hitNormalLocal};
    // The fraction stays as it was, so no hit cuts off another; the list is in the order of
    // discovery, not of distance.
    if (collectAll_) {
        all_.push_back(hit);
        return m_closestHitFraction;
    }
    // Overwrites without comparing, relying on the ray test to report only hits nearer than
    // m_closestHitFraction.
    nearest_ = hit;
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = object;
    return result.m_hitFraction;
}

}  // namespace uf
