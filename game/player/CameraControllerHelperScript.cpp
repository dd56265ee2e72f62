/*
 * Passes isMoving on to the camera controller as its look lock each frame and, while it is set,
 * overwrites the target angles with yRot and xRot. Whoever sets isMoving must keep both angles
 * current.
 */
#include "game/player/CameraControllerHelperScript.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "kits/fps/FPSCameraController.h"

namespace uf {

UF_REGISTER(CameraControllerHelperScript, Behaviour) {
    t.Field("CC", &CameraControllerHelperScript::CC);
    t.Field("yRot", &CameraControllerHelperScript::yRot);
    t.Field("xRot", &CameraControllerHelperScript::xRot);
    t.Field("isMoving", &CameraControllerHelperScript::isMoving);
}

void CameraControllerHelperScript::Awake() {
    if (!CC) CC = GetComponent<FPSCameraController>();
}

void CameraControllerHelperScript::Update() {
    FPSCameraController* cc = CC.get();
    if (!cc) return;
    // Written in both states, so the first frame after isMoving clears also unlocks the look.
    cc->lookLocked = isMoving;
    if (!isMoving) return;
    cc->targetYaw = yRot;
    cc->targetPitch = xRot;
}

void CameraControllerHelperScript::OnDisable() {
    // Update no longer runs once this is disabled, so a lock still held has to be released here.
    if (FPSCameraController* cc = CC.get()) cc->lookLocked = false;
}

}  // namespace uf
