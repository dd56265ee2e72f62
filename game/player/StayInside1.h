#pragma once
#include <glm/vec3.hpp>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class Transform;

// Keeps a minimap marker over its owner (the marker's parent) at the marker's own height, and
// pulls it onto the rim of a sphere of MinimapSize around the minimap camera (half a metre
// under it) when the owner is farther, so far things show at the minimap's edge in their
// direction. The camera is taken from the level controller's MiniMapCamera when it has one.
class StayInside1 : public Behaviour {
    UF_OBJECT(StayInside1)
public:
    Ref<Transform> MinimapCam;
    float MinimapSize = 30.0f;
    glm::vec3 TempV3{0.0f};

    void Start() override;
    void Update() override;
    void LateUpdate() override;
};

}  // namespace uf
