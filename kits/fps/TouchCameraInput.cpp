#include "kits/fps/TouchCameraInput.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeBuilder.h"
#include "kits/fps/FPSPlayerController.h"

namespace uf {

TouchCameraInput* TouchCameraInput::Instance = nullptr;

UF_REGISTER(TouchCameraInput, Behaviour) {
    t.Field("InputVector", &TouchCameraInput::InputVector);
    t.Field("UseMovement", &TouchCameraInput::UseMovement);
}

void TouchCameraInput::Awake() { Instance = this; }

void TouchCameraInput::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TouchCameraInput::Start() {
    if (FPSPlayerController* player = FPSPlayerController::Instance)
        player->inputs.usingMobileInputs = Input::State().touchMode();
}

int TouchCameraInput::ChooseTouch(bool useMovement, int width) {
    const int left = useMovement ? width / 3 : 0;
    if (Input::touchCount() > 0 && Input::GetTouch(0).position.x > static_cast<float>(left)) return 0;
    if (Input::touchCount() > 1 && Input::GetTouch(1).position.x > static_cast<float>(left)) return 1;
    return -1;
}

void TouchCameraInput::Update() { Refresh(); }

void TouchCameraInput::Refresh() {
    if (refreshedFrame_ == Time::frameCount()) return;
    refreshedFrame_ = Time::frameCount();
    InputVector = glm::vec3(0.0f);
    if (Input::touchCount() == 0) return;
    const int chosen = ChooseTouch(UseMovement, Input::screenWidth());
    if (chosen < 0) return;
    const glm::vec2 d = Input::GetTouch(chosen).deltaPosition;
    InputVector = {d.y, d.x, 0.0f};
}

}  // namespace uf
