/*
 * Registers the sphere's centre and radius as fields and packs them into a spec, with the radius
 * in the first size component.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(SphereCollider, Collider) {
    t.Field("center", &SphereCollider::center);
    t.Field("radius", &SphereCollider::radius);
}

ShapeSpec SphereCollider::Spec() const { return {ShapeSpec::Kind::Sphere, center, {radius, 0, 0}, 1, {}}; }

}  // namespace uf
