#pragma once
#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class Image;
class Transform;

// Shows an enemy's health image above its head in the world: the bar's width follows the
// image's fill amount, and the bar turns to face the main camera.
class HealthBarBillboard : public Behaviour {
    UF_OBJECT(HealthBarBillboard)
public:
    Ref<Image> fill;
    Ref<Transform> bar;  // scaled along x
    float width = 0.8f;

    void LateUpdate() override;
};

}  // namespace uf
