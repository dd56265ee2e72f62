/*
 * A box-shaped collider whose Spec is built from its current fields.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace uf {

class BoxCollider : public Collider {
    UF_OBJECT(BoxCollider)
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    ShapeSpec Spec() const override;
};

}  // namespace uf
