#include "engine/physics/StepDispatcher.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/ObjectTag.h"

namespace uf {

StepDispatcher::StepDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
    setNearCallback(&StepDispatcher::NearCallback);
}

void StepDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                               btDispatcher* dispatcher) {
    ++step_;
    workedOut_ = kept_ = 0;
    btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
}

// An object's pose is compared with the one it had when its pairs were last looked at, once a step.
bool StepDispatcher::Moved(const btCollisionObject& object, ObjectTag& tag) const {
    if (tag.seenStep == step_) return tag.moved;
    const btTransform& now = object.getWorldTransform();
    tag.moved = tag.seenStep != step_ - 1 || !(now == tag.seenAt);
    tag.seenAt = now;
    tag.seenStep = step_;
    return tag.moved;
}

void StepDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& bullet, const btDispatcherInfo& info) {
    auto& self = static_cast<StepDispatcher&>(bullet);
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!self.needsCollision(a, b)) return;  // as Bullet's own: left alone, and not kept either
    ObjectTag* tagA = TagOf(a);
    ObjectTag* tagB = TagOf(b);
    // The pair remembers the step it was last looked at; only one looked at in the step before
    // holds what was found for the poses its objects are compared against.
    const bool lookedAtLast = pair.m_algorithm && pair.m_internalTmpValue == self.step_ - 1;
    pair.m_internalTmpValue = self.step_;
    if (tagA && tagB && (tagA->trigger || tagB->trigger)) {
        // Both sides are compared, whatever the first says, so each has its pose of this step.
        const bool movedA = self.Moved(*a, *tagA);
        const bool movedB = self.Moved(*b, *tagB);
        if (lookedAtLast && !movedA && !movedB) {
            ++self.kept_;
            return;
        }
    }
    ++self.workedOut_;
    btCollisionDispatcher::defaultNearCallback(pair, bullet, info);
}

}  // namespace uf
