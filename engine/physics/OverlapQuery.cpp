/*
 * Turns the contact points Bullet reports around a probe into a list of distinct colliders and one
 * deepest penetration. needsCollision rejects whole objects by their broadphase proxy, and
 * addSingleResult filters each contact again once its collider is known.
 */
#include "engine/physics/OverlapQuery.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include "engine/physics/PhysicsWorld.h"

namespace uf {

OverlapQuery::OverlapQuery(const PhysicsWorld& world, const QueryFilter& filter, const btCollisionObject* probe)
    : world_(world), filter_(filter), probe_(probe) {}

bool OverlapQuery::needsCollision(btBroadphaseProxy* proxy) const {
    return filter_.AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

btScalar OverlapQuery::addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                                       const btCollisionObjectWrapper* wrap1, int, int) {
    if (point.getDistance() > 0) return 0;
    // The probe can be on either side of a contact, so the other side is found by comparison.
    const bool probeFirst = wrap0->getCollisionObject() == probe_;
    const btCollisionObjectWrapper* other = probeFirst ? wrap1 : wrap0;
    Collider* collider = ColliderOfWrapper(world_, other);
    if (!filter_.AcceptsHit(other->getCollisionObject(), collider)) return 0;
    if (seen_.insert(collider).second) colliders_.push_back(collider);
    // Distances of -0.02, -0.05 and -0.03 leave -0.05; a bare touch at 0 lists its collider but
    // keeps the default normal.
    if (point.getDistance() < deepest_) {
        deepest_ = point.getDistance();
        // Bullet's normal points from the second object to the first.
        deepestNormal_ = probeFirst ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
    }
    return 0;
}

}  // namespace uf
