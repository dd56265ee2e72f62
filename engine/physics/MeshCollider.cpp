#include "engine/physics/MeshCollider.h"

#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(MeshCollider, Collider) { t.Field("mesh", &MeshCollider::mesh); }

ShapeDesc MeshCollider::Desc() const { return {ShapeDesc::Kind::Mesh, glm::vec3(0.0f), glm::vec3(1.0f), 1, mesh}; }

bool MeshCollider::Matches(const ShapeDesc& built) const {
    return built.kind == ShapeDesc::Kind::Mesh && built.mesh == mesh;
}

}  // namespace uf
