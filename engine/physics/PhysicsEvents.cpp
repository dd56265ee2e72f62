/*
 * Turns touching pairs that began or ended into calls on behaviours. For each pair, side a is told
 * first and then side b: Receivers picks the objects to tell, and ForEachBehaviour calls the
 * handler on their behaviours. Handlers may destroy things while delivery is under way, so the
 * trigger methods hold both colliders by Ref and test them again between calls. CollisionEnter
 * prepares the records for both sides before its first call.
 */
#include "engine/physics/PhysicsEvents.h"

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace uf {

namespace {
// Active all the way up (also in the middle of a deactivation that has not reached it yet), and
// with `survivorsOnly` not on its way out.
bool Reachable(const GameObject* go, bool survivorsOnly) {
    // One inactive ancestor is enough to fail, and with survivorsOnly so is one awaiting
    // destruction, even if the object itself is not marked.
    for (const Transform* t = go->transform(); t; t = t->parent()) {
        const GameObject* g = t->gameObject();
        if (!g->activeInHierarchy() || (survivorsOnly && g->IsDestroyPending())) return false;
    }
    return true;
}

// Describes the contact as self experiences it. Events go out after the solver has changed the
// velocities, so the ones saved before the step are used: self at (3,0,0) meeting a static
// collider gets a relative velocity of (-3,0,0).
Collision CollisionFor(PhysicsWorld& world, Collider* self, Collider* other, std::vector<ContactPoint> contacts) {
    Collision c;
    c.collider = other;
    c.rigidbody = world.RigidbodyOf(*other);
    c.gameObject = c.rigidbody ? c.rigidbody->gameObject() : other->gameObject();
    c.transform = c.gameObject->transform();
    c.relativeVelocity = world.PreStepVelocityOf(*other) - world.PreStepVelocityOf(*self);
    c.contacts = std::move(contacts);
    return c;
}
}  // namespace

// Gives at most two objects, the collider's own first. A body on that same object is not added
// again, or its behaviours would hear the event twice.
std::vector<GameObject*> PhysicsEvents::Receivers(PhysicsWorld& world, Collider* collider, bool survivorsOnly) {
    std::vector<GameObject*> out;
    GameObject* own = collider->gameObject();
    if (Reachable(own, survivorsOnly)) out.push_back(own);
    if (Rigidbody* rb = world.RigidbodyOf(*collider);
        rb && rb->gameObject() != own && Reachable(rb->gameObject(), survivorsOnly))
        out.push_back(rb->gameObject());
    return out;
}

template <class Fn>
void PhysicsEvents::ForEachBehaviour(GameObject* go, const Fn& fn) {
    // Handlers may add or remove components; go by handles taken beforehand.
    std::vector<Ref<Behaviour>> behaviours;
    for (Behaviour* b : go->GetComponents<Behaviour>()) behaviours.emplace_back(b);
    // A behaviour removed by an earlier handler is passed over, and one added meanwhile does not
    // hear this event.
    for (const Ref<Behaviour>& b : behaviours)
        if (b) fn(*b);
}

void PhysicsEvents::TriggerEnter(PhysicsWorld& world, Collider* a, Collider* b) {
    const Ref<Collider> refA(a), refB(b);
    for (GameObject* go : Receivers(world, a, false))
        ForEachBehaviour(go, [&](Behaviour& x) {
            if (refB) x.OnTriggerEnter(refB.get());
        });
    // Receivers dereferences b, so it must still exist. If a handler on a's side destroyed b, the
    // rest of a's behaviours are skipped by the test above and b's side is not told at all.
    if (!refA || !refB) return;
    for (GameObject* go : Receivers(world, b, false))
        ForEachBehaviour(go, [&](Behaviour& x) {
            if (refA) x.OnTriggerEnter(refA.get());
        });
}

// When a collider is removed, it arrives here as b with its proxy already cleared, so RigidbodyOf
// searches its parents for the body instead.
void PhysicsEvents::TriggerExit(PhysicsWorld& world, Collider* a, Collider* b, bool survivorsOnly) {
    const Ref<Collider> refA(a), refB(b);
    for (GameObject* go : Receivers(world, a, survivorsOnly))
        ForEachBehaviour(go, [&](Behaviour& x) {
            if (refB) x.OnTriggerExit(refB.get());
        });
    if (!refA || !refB) return;
    for (GameObject* go : Receivers(world, b, survivorsOnly))
        ForEachBehaviour(go, [&](Behaviour& x) {
            if (refA) x.OnTriggerExit(refA.get());
        });
}

void PhysicsEvents::CollisionEnter(PhysicsWorld& world, const ContactTracker::Touch& touch) {
    std::vector<ContactPoint> flipped;
    // The contacts are given from a's side. Each is copied and mirrored for b: a normal of (0,1,0)
    // becomes (0,-1,0) and the two colliders trade places.
    for (ContactPoint p : touch.contacts) {
        p.normal = -p.normal;
        std::swap(p.thisCollider, p.otherCollider);
        flipped.push_back(p);
    }
    const Collision forA = CollisionFor(world, touch.a, touch.b, touch.contacts);
    const Collision forB = CollisionFor(world, touch.b, touch.a, std::move(flipped));
    for (GameObject* go : Receivers(world, touch.a, false))
        ForEachBehaviour(go, [&](Behaviour& x) { x.OnCollisionEnter(forA); });
    for (GameObject* go : Receivers(world, touch.b, false))
        ForEachBehaviour(go, [&](Behaviour& x) { x.OnCollisionEnter(forB); });
}

}  // namespace uf
