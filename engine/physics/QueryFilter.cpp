/*
 * Decides in two stages what a query may meet. AcceptsObject screens whole collision objects;
 * AcceptsHit then judges the single collider that was struck, which matters for rigid bodies
 * because their colliders can differ in layer and trigger flag. AcceptsCollider holds the rules
 * both stages share.
 */
#include "engine/physics/QueryFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/CollisionRules.h"
#include "engine/physics/ObjectTag.h"
#include "engine/physics/PhysicsWorld.h"

namespace uf {

bool QueryFilter::AcceptsObject(const btCollisionObject* object) const {
    if (object == ignoreObject) return false;
    const ObjectTag* tag = TagOf(object);
    if (!tag) return false;
    if (tag->role != ObjectTag::Role::Body) return tag->collider && AcceptsCollider(tag->collider->collider());
    if (ignoreBelow && tag->body->rigidbody()->transform()->IsChildOf(ignoreBelow)) return false;
    return true;
}

bool QueryFilter::AcceptsCollider(const Collider* collider) const {
    if (!collider) return false;
    const int layerOf = CollisionRules::ClampLayer(collider->gameObject()->layer);
    // With mask 5 (bits 0 and 2) layer 2 passes, as 5 >> 2 is 1, while layer 1 fails, as 5 >> 1 is
    // 2 and its low bit is clear.
    if (!((static_cast<unsigned>(layerMask) >> layerOf) & 1u)) return false;
    if (collider->isTrigger && !hitTriggers) return false;
    if (rules && !rules->LayersCollide(layer, layerOf)) return false;
    if (ignoreBelow && collider->transform()->IsChildOf(ignoreBelow)) return false;
    return true;
}

bool QueryFilter::AcceptsHit(const btCollisionObject* object, const Collider* collider) const {
    const ObjectTag* tag = TagOf(object);
    if (!collider || !tag) return false;
    // Objects other than bodies had their collider judged in AcceptsObject, so that has to run
    // first.
    return tag->role != ObjectTag::Role::Body || AcceptsCollider(collider);
}

Collider* ColliderOfWrapper(const PhysicsWorld& world, const btCollisionObjectWrapper* wrapper) {
    // Every collider's own shape points back at it; a mesh's triangles do not.
    if (const auto* proxy = static_cast<const ColliderProxy*>(wrapper->getCollisionShape()->getUserPointer()))
        return proxy->collider();
    return world.ColliderOf(wrapper->getCollisionObject(), -1);
}

}  // namespace uf
