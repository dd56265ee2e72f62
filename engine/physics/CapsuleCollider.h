#pragma once
#include "engine/physics/Collider.h"

namespace uf {

// A capsule along one local axis; `height` counts both caps.
class CapsuleCollider : public Collider {
    UF_OBJECT(CapsuleCollider)
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // 0 = x, 1 = y, 2 = z

    ShapeSpec Spec() const override;
};

}  // namespace uf
