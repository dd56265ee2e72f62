#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/base/Ref.h"

namespace uf {

class Transform;

// Holds a soldier's neck at a fixed local rotation whatever the animation does.
class TurretSoldierNeckResetter : public Behaviour {
    UF_OBJECT(TurretSoldierNeckResetter)
public:
    glm::vec3 NectRotation{0.0f};  // degrees
    Ref<Transform> Neck;

    void LateUpdate() override;
};

}  // namespace uf
