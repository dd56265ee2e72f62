/*
 * Filters a Bullet convex sweep in two stages: needsCollision rejects whole objects, then
 * addSingleResult judges contacts one by one and hands the accepted ones to the base class, which
 * records the hit.
 */
#include "engine/physics/SweepQuery.h"

#include "engine/physics/PhysicsWorld.h"

namespace uf {

SweepQuery::SweepQuery(const PhysicsWorld& world, const QueryFilter& filter, const btVector3& from, const btVector3& to,
                       bool skipStartOverlaps)
    : ClosestConvexResultCallback(from, to),
      world_(world),
      filter_(filter),
      direction_((to - from).fuzzyZero() ? btVector3(0, 0, 0) : (to - from).normalized()),
      skipStartOverlaps_(skipStartOverlaps) {}

bool SweepQuery::needsCollision(btBroadphaseProxy* proxy) const {
    return filter_.AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

btScalar SweepQuery::addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) {
    const btCollisionObject* object = result.m_hitCollisionObject;
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* collider = world_.ColliderOf(object, child);
    // Returning the unchanged fraction drops the contact without shortening the sweep.
    if (!filter_.AcceptsHit(object, collider)) return m_closestHitFraction;
    const btVector3 normal =
        normalInWorldSpace ? result.m_hitNormalLocal : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // A downward sweep onto a floor gives -1 and is kept; one sliding along it gives 0 and is
    // dropped, as is each contact of a sweep of zero length.
    if (normal.dot(direction_) >= -1e-4f) return m_closestHitFraction;  // moving away, or along
    if (skipStartOverlaps_ && result.m_hitFraction <= 0) return m_closestHitFraction;
    collider_ = collider;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
}

}  // namespace uf
