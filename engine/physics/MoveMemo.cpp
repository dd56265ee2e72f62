#include "engine/physics/MoveMemo.h"

#include <btBulletDynamicsCommon.h>
#include <algorithm>

#include "engine/physics/ObjectTag.h"
#include "engine/physics/PhysicsWorld.h"

namespace uf {

namespace {
class NearCollector : public btBroadphaseAabbCallback {
public:
    explicit NearCollector(std::vector<const btCollisionObject*>& objects) : objects_(objects) {}
    bool process(const btBroadphaseProxy* proxy) override {
        objects_.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

private:
    std::vector<const btCollisionObject*>& objects_;
};

// A body is met part by part: which parts count may change while the body stays put.
unsigned long long PartsMet(const PhysicsWorld& world, const QueryFilter& filter, const btCollisionObject* object) {
    const ObjectTag* tag = TagOf(object);
    if (!tag || tag->role != ObjectTag::Role::Body) return 1;
    const btCollisionShape* shape = object->getCollisionShape();
    const int parts = shape->isCompound() ? static_cast<const btCompoundShape*>(shape)->getNumChildShapes() : 1;
    unsigned long long met = 0;
    for (int i = 0; i < parts; ++i)
        if (filter.AcceptsHit(object, world.ColliderOf(object, i)))
            met ^= i < 64 ? 1ull << i : static_cast<unsigned long long>(i) * 0x9E3779B97F4A7C15ull;
    return met;
}
}  // namespace

bool MoveMemo::Near::operator==(const Near& other) const {
    return object == other.object && shape == other.shape && transform == other.transform && boxMin == other.boxMin &&
           boxMax == other.boxMax && revision == other.revision && met == other.met;
}

void MoveMemo::Gather(PhysicsWorld& world, const QueryFilter& filter, const btVector3& boxMin,
                      const btVector3& boxMax) {
    objects_.clear();
    NearCollector collector(objects_);
    world.Bullet().getBroadphase()->aabbTest(boxMin, boxMax, collector);
    looked_.clear();
    for (const btCollisionObject* object : objects_) {
        if (!filter.AcceptsObject(object)) continue;
        Near near;
        near.object = object;
        near.shape = object->getCollisionShape();
        near.transform = object->getWorldTransform();
        const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
        near.boxMin = proxy ? proxy->m_aabbMin : btVector3(0, 0, 0);
        near.boxMax = proxy ? proxy->m_aabbMax : btVector3(0, 0, 0);
        near.revision = near.shape->isCompound() ? static_cast<const btCompoundShape*>(near.shape)->getUpdateRevision() : 0;
        near.met = PartsMet(world, filter, object);
        looked_.push_back(near);
    }
    // The broadphase's order may change while nothing moves.
    std::sort(looked_.begin(), looked_.end(), [](const Near& a, const Near& b) { return a.object < b.object; });
}

bool MoveMemo::Recall(PhysicsWorld& world, const QueryFilter& filter, const btVector3& boxMin,
                      const btVector3& boxMax, const Key& key, glm::vec3& centre, CollisionFlags& flags) {
    Gather(world, filter, boxMin, boxMax);
    lookedKey_ = key;
    if (!valid_ || !(key == keptKey_) || looked_ != kept_) return false;
    centre = centre_;
    flags = flags_;
    return true;
}

void MoveMemo::Remember(const glm::vec3& centre, CollisionFlags flags) {
    kept_.swap(looked_);
    keptKey_ = lookedKey_;
    centre_ = centre;
    flags_ = flags;
    valid_ = true;
}

}  // namespace uf
