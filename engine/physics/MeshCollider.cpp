/*
 * Registers the mesh name as a field, describes the collider as an unscaled mesh shape and detects
 * when that name changes.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(MeshCollider, Collider) { t.Field("mesh", &MeshCollider::mesh); }

ShapeSpec MeshCollider::Spec() const { return {ShapeSpec::Kind::Mesh, glm::vec3(0.0f), glm::vec3(1.0f), 1, mesh}; }

bool MeshCollider::Matches(const ShapeSpec& built) const {
    return built.kind == ShapeSpec::Kind::Mesh && built.mesh == mesh;
}

}  // namespace uf
