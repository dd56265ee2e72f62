#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <unordered_set>
#include <vector>

#include "engine/physics/QueryFilter.h"

namespace uf {

class Collider;
class PhysicsWorld;

// Collects the colliders a probe shape overlaps (touching counts), each once, in the order found;
// also keeps the deepest penetration, for pushing a character out.
class OverlapQuery : public btCollisionWorld::ContactResultCallback {
public:
    OverlapQuery(const PhysicsWorld& world, const QueryFilter& filter, const btCollisionObject* probe);
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int part0, int index0,
                             const btCollisionObjectWrapper* wrap1, int part1, int index1) override;

    const std::vector<Collider*>& colliders() const { return colliders_; }
    // Most negative distance met (0 when nothing overlaps) and the way out of it.
    btScalar deepest() const { return deepest_; }
    const btVector3& deepestNormal() const { return deepestNormal_; }

private:
    const PhysicsWorld& world_;
    const QueryFilter& filter_;
    const btCollisionObject* probe_;
    std::vector<Collider*> colliders_;
    std::unordered_set<const Collider*> seen_;
    btScalar deepest_ = 0;
    btVector3 deepestNormal_{0, 1, 0};
};

}  // namespace uf
