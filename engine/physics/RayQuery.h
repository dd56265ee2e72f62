#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <vector>

#include "engine/physics/QueryFilter.h"

namespace uf {

class Collider;
class PhysicsWorld;

// A ray test that keeps the nearest hit passing the filter (or every such hit): what the filter
// turns away does not end the ray, so a trigger that does not count hides nothing behind it.
// Hits are exact on curved shapes and one-sided on meshes.
class RayQuery : public btCollisionWorld::RayResultCallback {
public:
    struct Hit {
        Collider* collider = nullptr;
        btScalar fraction = 1;
        btVector3 normal{0, 0, 0};
    };

    RayQuery(const PhysicsWorld& world, const QueryFilter& filter, bool collectAll);
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

    const Hit& nearest() const { return nearest_; }
    const std::vector<Hit>& all() const { return all_; }

private:
    const PhysicsWorld& world_;
    const QueryFilter& filter_;
    bool collectAll_;
    Hit nearest_;
    std::vector<Hit> all_;
};

}  // namespace uf
