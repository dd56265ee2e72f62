/*
 * Remembers the answer of a character's last kept move together with a snapshot of the objects
 * round it. Recall stores the new move's inputs and returns the old answer if both key and
 * snapshot match; Settle then ends the move and keeps or drops its result. Gather takes the
 * snapshot for either of them, at most once per move, from the inputs Recall stored. Recall must
 * therefore come before Settle.
 */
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
    // Accepted parts 0 and 2 give 1 ^ 4 = 5. From part 64 on there is no bit left, so a mixed
    // value of the index is folded in instead.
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

void MoveMemo::Gather() {
    objects_.clear();
    NearCollector collector(objects_);
    world_->Bullet().getBroadphase()->aabbTest(boxMin_, boxMax_, collector);
    near_.clear();
    for (const btCollisionObject* object : objects_) {
        if (!filter_.AcceptsObject(object)) continue;
        Near near;
        near.object = object;
        near.shape = object->getCollisionShape();
        near.transform = object->getWorldTransform();
        const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
        near.boxMin = proxy ? proxy->m_aabbMin : btVector3(0, 0, 0);
        near.boxMax = proxy ? proxy->m_aabbMax : btVector3(0, 0, 0);
        // The compound's pointer stays the same when its children change, so its revision number
        // is compared as well.
        near.revision = near.shape->isCompound() ? static_cast<const btCompoundShape*>(near.shape)->getUpdateRevision() : 0;
        near.met = PartsMet(*world_, filter_, object);
        near_.push_back(near);
    }
    // The broadphase's order may change while nothing moves.
    std::sort(near_.begin(), near_.end(), [](const Near& a, const Near& b) { return a.object < b.object; });
}

bool MoveMemo::Recall(PhysicsWorld& world, const QueryFilter& filter, const btVector3& boxMin,
                      const btVector3& boxMax, const Key& key, glm::vec3& centre, CollisionFlags& flags) {
    world_ = &world;
    filter_ = filter;
    boxMin_ = boxMin;
    boxMax_ = boxMax;
    key_ = key;
    looked_ = false;
    // Gathering is put off here, since a changed key already rules out the old answer; Settle does
    // it if the result is kept.
    if (!valid_ || !(key == keptKey_)) return false;  // a walking character: no look needed
    Gather();
    looked_ = true;
    // Compares element by element, which is why Gather sorts by address.
    if (near_ != kept_) return false;
    centre = centre_;
    flags = flags_;
    return true;
}

void MoveMemo::Settle(bool keep, const glm::vec3& centre, CollisionFlags flags) {
    // A move that is not kept also drops the older answer, so the next Recall returns false.
    valid_ = keep && world_;
    if (!valid_) return;
    if (!looked_) Gather();  // the move changed nothing round it: this is what it saw
    // Swapping hands the old snapshot's storage to near_, which Gather clears and refills.
    kept_.swap(near_);
    keptKey_ = key_;
    centre_ = centre;
    flags_ = flags;
}

}  // namespace uf
