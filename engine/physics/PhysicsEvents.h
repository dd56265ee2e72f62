#pragma once
#include <vector>

#include "engine/physics/ContactTracker.h"

namespace uf {

class Collider;
class GameObject;
class PhysicsWorld;

// Delivers trigger and contact calls to every behaviour (enabled or not, as is conventional) on
// the collider's object and on its rigid body's object, when those are active.
class PhysicsEvents {
public:
    static void TriggerEnter(PhysicsWorld& world, Collider* a, Collider* b);
    // `survivorsOnly`: a pair ended because one side left; objects being destroyed hear nothing.
    static void TriggerExit(PhysicsWorld& world, Collider* a, Collider* b, bool survivorsOnly);
    static void CollisionEnter(PhysicsWorld& world, const ContactTracker::Touch& touch);

private:
    static std::vector<GameObject*> Receivers(PhysicsWorld& world, Collider* collider, bool survivorsOnly);
    template <class Fn>
    static void ForEachBehaviour(GameObject* go, const Fn& fn);
};

}  // namespace uf
