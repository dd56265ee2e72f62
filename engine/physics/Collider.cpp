/*
 * Ties a collider's membership of the physics world to its enabled state and passes spatial
 * questions on to that world. Each method looks the world up afresh and has a fallback for when
 * there is none.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(Collider, Behaviour) { t.Field("isTrigger", &Collider::isTrigger); }

Collider::~Collider() {
    // Tear-down without OnDisable (the engine closing, a discarded scene): just leave the world.
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveCollider(this, false);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->AddCollider(this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveCollider(this, true);
}

Rigidbody* Collider::attachedRigidbody() const {
    PhysicsWorld* world = PhysicsWorld::Find();
    // Without a world, the hierarchy is searched directly.
    return world ? world->RigidbodyOf(*this) : GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
    PhysicsWorld* world = PhysicsWorld::Find();
    // The fallback box has zero extents, so it contains just the object's position.
    return world ? world->BoundsOf(*this) : Bounds{transform()->position(), glm::vec3(0.0f)};
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& position) const {
    PhysicsWorld* world = PhysicsWorld::Find();
    // Without a world the query point comes back unchanged, the same answer as for a point inside.
    return world ? world->ClosestPointOn(*this, position) : position;
}

}  // namespace uf
