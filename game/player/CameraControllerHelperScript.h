#pragma once
#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class FPSCameraController;

// While the checkpoint walk moves the player, pins the camera controller's targets to the yaw
// and pitch it faces, so a swipe cannot turn the view away; the controller still smooths
// towards them as usual.
class CameraControllerHelperScript : public Behaviour {
    UF_OBJECT(CameraControllerHelperScript)
public:
    Ref<FPSCameraController> CC;
    float yRot = 0.0f;
    float xRot = 0.0f;
    bool isMoving = false;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
};

}  // namespace uf
