#pragma once
#include <glm/vec3.hpp>
#include <string>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class Transform;

// Holds a soldier's neck at a fixed local rotation whatever the animation does. Without a
// `Neck` set, the bone named `NeckBone` of the skinned model under this object is held.
class TurretSoldierNeckResetter : public Behaviour {
    UF_OBJECT(TurretSoldierNeckResetter)
public:
    glm::vec3 NectRotation{0.0f};  // degrees
    Ref<Transform> Neck;
    std::string NeckBone = "Neck";

    void Start() override;
    void LateUpdate() override;
};

}  // namespace uf
