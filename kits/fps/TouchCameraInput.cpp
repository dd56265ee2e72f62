/*
 * Turns the drag of one finger into a look vector for the camera. Refresh does the work at most
 * once per frame, using ChooseTouch to pick the finger that is not on the joystick's side of the
 * screen. Update calls it, and so may a reader that runs earlier in the frame.
 */
#include "kits/fps/TouchCameraInput.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeBuilder.h"
#include "kits/fps/FPSPlayerController.h"
#include "kits/fps/FPSTouchControls.h"

namespace uf {

TouchCameraInput* TouchCameraInput::Instance = nullptr;

UF_REGISTER(TouchCameraInput, Behaviour) {
    t.Field("InputVector", &TouchCameraInput::InputVector);
    t.Field("UseMovement", &TouchCameraInput::UseMovement);
    t.Field("JoystickOnRight", &TouchCameraInput::JoystickOnRight);
}

void TouchCameraInput::Awake() {
    // An object in a preview must not replace the instance in play.
    if (!FPSTouchControls::InPreview(*gameObject())) Instance = this;
}

void TouchCameraInput::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TouchCameraInput::Start() {
    if (FPSPlayerController* player = FPSPlayerController::Instance)
        player->inputs.usingMobileInputs = Input::State().touchMode();
}

int TouchCameraInput::ChooseTouch(bool useMovement, int width, bool joystickOnRight) {
    // The joystick takes a third of the width. At 900 pixels a look touch needs x above 300, or
    // below 600 with the joystick on the right. Without movement the reserved strip has no width.
    const int third = useMovement ? width / 3 : 0;
    auto looks = [&](int index) {
        if (index >= Input::touchCount()) return false;
        const float x = Input::GetTouch(index).position.x;
        return joystickOnRight ? x < static_cast<float>(width - third) : x > static_cast<float>(third);
    };
    // Only the first two touches are considered, the first winning when both qualify; -1 means
    // neither does.
    if (looks(0)) return 0;
    if (looks(1)) return 1;
    return -1;
}

void TouchCameraInput::Update() { Refresh(); }

void TouchCameraInput::Refresh() {
    // A repeated call in the same frame keeps the vector already computed.
    if (refreshedFrame_ == Time::frameCount()) return;
    refreshedFrame_ = Time::frameCount();
    // Cleared first, so lifting the finger stops the turn instead of repeating the last drag.
    InputVector = glm::vec3(0.0f);
    if (Input::touchCount() == 0) return;
    const int chosen = ChooseTouch(UseMovement, Input::screenWidth(), JoystickOnRight);
    if (chosen < 0) return;
    const glm::vec2 d = Input::GetTouch(chosen).deltaPosition;
    // The axes are swapped: vertical drag goes to x (pitch) and horizontal drag to y (yaw), as
    // rotations about those axes.
    InputVector = {d.y, d.x, 0.0f};
}

}  // namespace uf
