/*
 * Turns look input into the view the player sees. Update moves the target angles, eases the shown
 * angles towards them, and writes yaw to the body and pitch to the camera. The bob and eye drop go
 * on last, as an offset from the position Awake recorded; SetMovement supplies both, and its
 * values stay in force until the next call. The cursor lock is worked out afresh from the player's
 * state, and mouse look depends on it.
 */
#include "kits/fps/FPSCameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeBuilder.h"
#include "kits/fps/FPSPlayerController.h"
#include "kits/fps/TouchCameraInput.h"

namespace uf {

UF_REGISTER(FPSCameraController, Behaviour) {
    t.Field("targetYaw", &FPSCameraController::targetYaw);
    t.Field("targetPitch", &FPSCameraController::targetPitch);
    t.Field("sensitivity", &FPSCameraController::sensitivity);
    t.Field("mouseSensitivity", &FPSCameraController::mouseSensitivity);
    t.Field("padSensitivity", &FPSCameraController::padSensitivity);
    t.Field("minPitch", &FPSCameraController::minPitch);
    t.Field("maxPitch", &FPSCameraController::maxPitch);
    t.Field("smoothing", &FPSCameraController::smoothing);
    t.Field("invertY", &FPSCameraController::invertY);
    t.Field("lockCursor", &FPSCameraController::lockCursor);
    t.Field("headBob", &FPSCameraController::headBob);
    t.Field("body", &FPSCameraController::body);
    t.Field("lookLocked", &FPSCameraController::lookLocked);
    t.ReadOnly("yaw", &FPSCameraController::yaw_);
    t.ReadOnly("pitch", &FPSCameraController::pitch_);
    t.Method("ReleaseCursor", &FPSCameraController::ReleaseCursor);
    t.Method("CaptureCursor", &FPSCameraController::CaptureCursor);
    t.Method("Kick", &FPSCameraController::Kick);
}

namespace {

// The default head bob when the scene gives none: a gentle sway walking, a stronger and faster
// one running, a slow one crouching.
std::vector<BobState> DefaultBobStates() {
    // These names are the strings the player controller passes to SetMovement, so a name changed
    // on one side only breaks the lookup in ApplyBob.
    return {{"Walk", 0.02f, 0.025f, 2.0f, 1.0f},
            {"Run", 0.03f, 0.035f, 2.0f, 0.7f},
            {"Crouch", 0.015f, 0.015f, 2.0f, 1.4f}};
}

}  // namespace

void FPSCameraController::CheckFields(ReadContext& ctx) const {
    // Update hands both limits to std::clamp, which is undefined when the lower one is above the
    // upper.
    if (minPitch > maxPitch)
        ctx.Error("minPitch " + std::to_string(minPitch) + " is above maxPitch " + std::to_string(maxPitch));
    if (sensitivity < 0.0f || mouseSensitivity < 0.0f || padSensitivity < 0.0f)
        ctx.Error("look sensitivities must not be negative (invertY turns the view the other way)");
    if (smoothing < 0.0f) ctx.Error("smoothing must not be negative, got " + std::to_string(smoothing));
}

// The result can be null when `body` is unset and the camera has no parent; callers test for it
// and leave the yaw unapplied.
Transform* FPSCameraController::Body() const {
    if (body) return body.get();
    return transform()->parent();
}

void FPSCameraController::Awake() {
    // The body's turn in the scene is where the view starts, unless the scene sets a target.
    if (targetYaw == 0.0f)
        if (Transform* b = Body()) targetYaw = b->localEulerAngles().y;
    targetPitch = std::clamp(targetPitch, minPitch, maxPitch);
    // Starting the shown angles on the targets keeps the view from swinging into place over the
    // first frames.
    yaw_ = targetYaw;
    pitch_ = targetPitch;
    restPosition_ = transform()->localPosition();
}

void FPSCameraController::Start() {
    // The defaults go in before Initialize so that it works on the final list.
    if (headBob.bobStates.empty()) headBob.bobStates = DefaultBobStates();
    headBob.Initialize();
}

void FPSCameraController::SetMovement(const std::string& bobState, float eyeDrop) {
    bobState_ = bobState;
    eyeDrop_ = eyeDrop;
}

// Negative pitch looks up, so the kick is subtracted. Hits in quick succession add up.
void FPSCameraController::Kick(float degrees) { kick_ -= degrees; }

void FPSCameraController::ReleaseCursor() {
    released_ = true;
    ApplyCursorSetting();
}

// Only clears the flag; the lock itself comes back with the next ApplyCursorSetting.
void FPSCameraController::CaptureCursor() { released_ = false; }

void FPSCameraController::ApplyCursorSetting() const {
    const FPSPlayerController* player = FPSPlayerController::Instance;
    const bool touch = player ? player->inputs.usingMobileInputs : Input::State().touchMode();
    const bool playing = isActiveAndEnabled() && Time::timeScale() > 0.0f && !(player && player->isDead);
    Input::State().SetCursorLocked(lockCursor && !released_ && !touch && playing);
}

// Update no longer runs once disabled, so the cursor has to be freed here.
void FPSCameraController::OnDisable() { Input::State().SetCursorLocked(false); }

void FPSCameraController::Update() {
    const float dt = Time::deltaTime();
    const FPSPlayerController* player = FPSPlayerController::Instance;
    // Comes before the pause check because a pause must free the cursor. It is skipped while the
    // inventory flag is on, as it could lock the cursor that FPSInputs::ApplyCursor has just
    // freed.
    if (!(player && player->inputs.inventoryInput)) ApplyCursorSetting();
    if (dt <= 0.0f) return;  // paused: no look piles up for the resume
    if (!lookLocked) ReadLook(dt);
    targetPitch = std::clamp(targetPitch, minPitch, maxPitch);
    Smooth(dt);
    if (Transform* b = Body()) b->SetLocalEulerAngles({0.0f, yaw_, 0.0f});
    // The kick is added after the clamp, so a hit can push the view briefly past minPitch.
    transform()->SetLocalEulerAngles({pitch_ + kick_, 0.0f, 0.0f});
    ApplyBob(dt);
}

void FPSCameraController::ReadLook(float dt) {
    const FPSPlayerController* player = FPSPlayerController::Instance;
    const bool touch = player ? player->inputs.usingMobileInputs : Input::State().touchMode();
    const float vertical = invertY ? -1.0f : 1.0f;
    if (touch) {
        if (TouchCameraInput* look = TouchCameraInput::Instance) {
            look->Refresh();
            // A swipe is a distance, so no dt is applied: 50 units at sensitivity 2 turn the view
            // 50 * 2 / 10 = 10 degrees.
            targetYaw += look->InputVector.y * sensitivity / 10.0f;
            targetPitch -= look->InputVector.x * sensitivity / 10.0f * vertical;
        }
        return;
    }
    if (Input::State().cursorLocked()) {
        const glm::vec2 mouse = Input::State().mouseDelta();
        targetYaw += mouse.x * mouseSensitivity;
        targetPitch -= mouse.y * mouseSensitivity * vertical;
    }
    // A stick gives a rate, hence dt: held at 1 for half a second with padSensitivity 120, it
    // turns 60 degrees.
    targetYaw += Input::GetAxis("Look X") * padSensitivity * dt;
    targetPitch -= Input::GetAxis("Look Y") * padSensitivity * dt * vertical;
}

void FPSCameraController::Smooth(float dt) {
    // The exponential makes the easing independent of frame rate and never overshoots: smoothing
    // 12 at 1/60 s covers about 18% of the gap. Yaw is not wrapped, so a target changed from 350
    // to 10 turns back through 340 degrees.
    const float follow = smoothing > 0.0f ? 1.0f - std::exp(-smoothing * dt) : 1.0f;
    yaw_ += (targetYaw - yaw_) * follow;
    pitch_ += (targetPitch - pitch_) * follow;
    kick_ *= std::exp(-10.0f * dt);
}

void FPSCameraController::ApplyBob(float dt) {
    const BobState* state = headBob.enableBobbing && !bobState_.empty() ? headBob.Find(bobState_) : nullptr;
    if (state) {
        bobOffset_ = headBob.Offset(state->speed, *state);
    } else {
        bobOffset_ *= std::exp(-8.0f * dt);  // settles back when the player stops
    }
    // Built from the rest position each frame, so offsets cannot pile up into a drift.
    transform()->SetLocalPosition(restPosition_ + bobOffset_ - glm::vec3(0.0f, eyeDrop_, 0.0f));
}

}  // namespace uf
