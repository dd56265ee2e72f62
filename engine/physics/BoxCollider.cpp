/*
 * Registers the box's two fields for reflection and hands them over unchanged as a ShapeSpec.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(BoxCollider, Collider) {
    t.Field("center", &BoxCollider::center);
    t.Field("size", &BoxCollider::size);
}

ShapeSpec BoxCollider::Spec() const { return {ShapeSpec::Kind::Box, center, size, 1, {}}; }

}  // namespace uf
