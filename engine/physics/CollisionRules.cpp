/*
 * Decides which pairs of objects Bullet examines further: Meet combines a symmetric matrix of
 * layer bits with the group, trigger and dynamic state in the two tags, and the broadphase
 * callback applies it.
 */
#include "engine/physics/CollisionRules.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/ObjectTag.h"

namespace uf {

CollisionRules::CollisionRules() { masks_.fill(0xffffffffu); }

void CollisionRules::SetIgnore(int layerA, int layerB, bool ignore) {
    const int a = ClampLayer(layerA), b = ClampLayer(layerB);
    if (ignore) {
        // Both halves change together: ignoring layers 3 and 5 clears bit 5 of masks_[3] and bit 3
        // of masks_[5], so the order of arguments to LayersCollide does not matter.
        masks_[a] &= ~(1u << b);
        masks_[b] &= ~(1u << a);
    } else {
        masks_[a] |= 1u << b;
        masks_[b] |= 1u << a;
    }
}

bool CollisionRules::LayersCollide(int layerA, int layerB) const {
    return (masks_[ClampLayer(layerA)] >> ClampLayer(layerB)) & 1u;
}

bool CollisionRules::Meet(const ObjectTag& a, const ObjectTag& b) const {
    if (a.group && a.group == b.group) return false;
    if (!LayersCollide(a.layer, b.layer)) return false;
    if (a.trigger || b.trigger) return a.Moving() || b.Moving();
    return a.dynamic || b.dynamic;
}

bool CollisionRules::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const ObjectTag* a = TagOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const ObjectTag* b = TagOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    return a && b && Meet(*a, *b);
}

}  // namespace uf
