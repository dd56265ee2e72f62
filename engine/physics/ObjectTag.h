#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <cstdint>

namespace uf {

class BodyProxy;
class ColliderProxy;

// What the world knows about one Bullet collision object; its user pointer points here.
struct ObjectTag {
    enum class Role : std::uint8_t {
        Static,      // a collider without a rigid body, moved only by its transform
        Body,        // a rigid body: the compound of its solid colliders
        Rider,       // a trigger or mesh collider carried along by a rigid body
        Controller,  // a character controller's capsule
    };
    Role role = Role::Static;
    bool trigger = false;
    bool dynamic = false;  // simulated, not kinematic
    int layer = 0;
    const void* group = nullptr;        // objects of one group never meet (a body and its riders)
    BodyProxy* body = nullptr;          // Body
    ColliderProxy* collider = nullptr;  // the other roles
    // For the step dispatcher: the pose in the step the object's trigger pairs were last looked
    // at, and whether it had moved then. A shape changed in place makes it count as moved.
    btTransform seenAt = btTransform::getIdentity();
    int seenStep = -1;
    bool moved = true;
    void ShapeChanged() { seenStep = -1; }

    // Conventionally a character controller counts as a rigid body for triggers.
    bool Moving() const { return role != Role::Static; }
};

inline ObjectTag* TagOf(const btCollisionObject* object) {
    return object ? static_cast<ObjectTag*>(object->getUserPointer()) : nullptr;
}

}  // namespace uf
