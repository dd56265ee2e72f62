#pragma once
#include "engine/physics/Collider.h"

namespace uf {

class BoxCollider : public Collider {
    UF_OBJECT(BoxCollider)
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    ShapeDesc Desc() const override;
};

}  // namespace uf
