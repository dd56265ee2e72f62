#pragma once
#include <string>

#include "engine/physics/Collider.h"

namespace uf {

// Static level geometry made of a mesh's triangles (one-sided for rays, as is conventional).
// Under a rigid body it rides along but stays a fixed surface: bodies should use primitives.
class MeshCollider : public Collider {
    UF_OBJECT(MeshCollider)
public:
    std::string mesh;  // a built-in mesh name

    ShapeSpec Spec() const override;
    bool Matches(const ShapeSpec& built) const override;  // without copying the name
};

}  // namespace uf
