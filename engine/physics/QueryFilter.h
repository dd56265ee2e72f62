#pragma once

class btCollisionObject;
class btCollisionObjectWrapper;

namespace uf {

class Collider;
class CollisionRules;
class PhysicsWorld;
class Transform;

// Which colliders a query looks at. Layers and trigger flags are read from the colliders as they
// are now, so a layer set this frame counts at once.
struct QueryFilter {
    int layerMask = ~0;
    bool hitTriggers = true;
    // For character sweeps: its own capsule and everything at or below its object are not
    // obstacles, and the layer collision matrix applies from `layer`.
    const btCollisionObject* ignoreObject = nullptr;
    const Transform* ignoreBelow = nullptr;
    const CollisionRules* rules = nullptr;
    int layer = 0;

    // A broadphase candidate; a rigid body passes here and its colliders are judged per hit.
    bool AcceptsObject(const btCollisionObject* object) const;
    bool AcceptsCollider(const Collider* collider) const;
    // A hit on a rigid body's compound is judged by the collider hit.
    bool AcceptsHit(const btCollisionObject* object, const Collider* collider) const;
};

// The collider behind a wrapper Bullet hands to contact callbacks (a compound's child, a
// triangle of a mesh, or an object's own shape).
Collider* ColliderOfWrapper(const PhysicsWorld& world, const btCollisionObjectWrapper* wrapper);

}  // namespace uf
