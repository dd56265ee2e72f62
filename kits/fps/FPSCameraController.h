#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "kits/fps/UniversalBob.h"

namespace uf {

class Transform;

// The player's view. Look input turns target angles (degrees): touch swipes through
// TouchCameraInput (× sensitivity / 10 per pixel), a captured mouse (× mouseSensitivity per
// pixel) and a pad's right stick (× padSensitivity per second). The pitch target is clamped to
// minPitch..maxPitch; the body (the camera's parent unless `body` is set) turns to the smoothed
// yaw, the camera to the smoothed pitch. While the player moves, the head bobs.
class FPSCameraController : public Behaviour {
    UF_OBJECT(FPSCameraController)
public:
    float targetYaw = 0.0f;
    float targetPitch = 0.0f;
    float sensitivity = 2.0f;
    float mouseSensitivity = 0.15f;
    float padSensitivity = 120.0f;
    float minPitch = -80.0f;
    float maxPitch = 80.0f;
    float smoothing = 12.0f;  // 1/s; 0 follows the targets at once
    bool invertY = false;
    bool lockCursor = true;
    UniversalBob headBob;
    Ref<Transform> body;
    // Set while something else steers the view (the checkpoint walk): look input is ignored.
    bool lookLocked = false;

    // The smoothed angles the view shows (dumps show them).
    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }

    // What the player controller says every frame: the movement state for the bob ("Walk",
    // "Run", "Crouch"; empty when standing still) and how far the eyes sit below standing height.
    void SetMovement(const std::string& bobState, float eyeDrop);
    // A hit jolts the view up by `degrees`, settling back within a fraction of a second.
    void Kick(float degrees);
    // The cursor is captured while playing with mouse and keyboard, unless released (the end of
    // the level); pausing and the touch controls free it too.
    void ApplyCursorSetting() const;
    void ReleaseCursor();
    void CaptureCursor();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void CheckFields(ReadContext& ctx) const override;

private:
    void ReadLook(float dt);
    void Smooth(float dt);
    void ApplyBob(float dt);
    Transform* Body() const;

    float kick_ = 0.0f;
    float eyeDrop_ = 0.0f;
    std::string bobState_;
    glm::vec3 restPosition_{0.0f};
    glm::vec3 bobOffset_{0.0f};
    bool released_ = false;
};

}  // namespace uf
