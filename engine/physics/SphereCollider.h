/*
 * A sphere collider that holds its centre and radius before scaling and describes itself with
 * them.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace uf {

class SphereCollider : public Collider {
    UF_OBJECT(SphereCollider)
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

    ShapeSpec Spec() const override;
};

}  // namespace uf
