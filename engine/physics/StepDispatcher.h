#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace uf {

struct ObjectTag;

// The world's dispatcher of the narrow phase. A pair with a trigger on one side whose two objects
// have not moved since the step before keeps the contacts Bullet found for it then: nothing about
// it can have changed, and Bullet would only work them out again (a soldier's sight sphere standing
// among a camp's walls, every step). Pairs that push (no trigger) always go to Bullet.
class StepDispatcher : public btCollisionDispatcher {
public:
    explicit StepDispatcher(btCollisionConfiguration* configuration);
    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;

    // Pairs Bullet worked out and pairs kept as they were, in the last step.
    int pairsWorkedOut() const { return workedOut_; }
    int pairsKept() const { return kept_; }

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    bool Moved(const btCollisionObject& object, ObjectTag& tag) const;

    int step_ = 0;
    int workedOut_ = 0, kept_ = 0;
};

}  // namespace uf
