#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "engine/physics/QueryFilter.h"

namespace uf {

class Collider;
class PhysicsWorld;

// A shape swept through the world, keeping the nearest hit the filter lets through. Hits where
// the shape is already moving away from the surface (or, optionally, touching at the start) are
// passed over, so what it rests against does not stop it from sliding along.
class SweepQuery : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepQuery(const PhysicsWorld& world, const QueryFilter& filter, const btVector3& from, const btVector3& to,
               bool skipStartOverlaps);
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;

    Collider* collider() const { return collider_; }

private:
    const PhysicsWorld& world_;
    const QueryFilter& filter_;
    btVector3 direction_;
    bool skipStartOverlaps_;
    Collider* collider_ = nullptr;
};

}  // namespace uf
