/*
 * Registers the capsule's fields and packs them into a ShapeSpec.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(CapsuleCollider, Collider) {
    t.Field("center", &CapsuleCollider::center);
    t.Field("radius", &CapsuleCollider::radius);
    t.Field("height", &CapsuleCollider::height);
    t.Field("direction", &CapsuleCollider::direction);
}

ShapeSpec CapsuleCollider::Spec() const {
    // Radius and height travel in the slot that holds a box's size.
    return {ShapeSpec::Kind::Capsule, center, {radius, height, 0}, direction, {}};
}

}  // namespace uf
