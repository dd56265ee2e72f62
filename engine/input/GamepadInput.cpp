/*
 * Turns SDL controller events into named buttons and polls the sticks for the axes. Handle opens
 * and closes the pad, and drops button and axis events whose id is not the open pad's. WriteAxes
 * reads the current stick positions from SDL instead of collecting motion events.
 */
#include "engine/input/GamepadInput.h"

#include <cmath>

#include <SDL2/SDL_gamecontroller.h>

namespace uf {

GamepadInput::~GamepadInput() { Close(); }

float GamepadInput::StickValue(int raw) {
    // The raw range is lopsided, so each side has its own divisor: 32767 gives 1 and -32768 gives
    // -1.
    const float v = raw >= 0 ? static_cast<float>(raw) / 32767.0f : static_cast<float>(raw) / 32768.0f;
    const float magnitude = std::fabs(v);
    if (magnitude <= kDeadZone) return 0.0f;
    // Measuring from the dead zone's edge makes the value grow from 0 instead of jumping to 0.2: a
    // magnitude of 0.6 gives 0.4 / 0.8 = 0.5.
    const float scaled = std::fmin((magnitude - kDeadZone) / (1.0f - kDeadZone), 1.0f);
    return v < 0 ? -scaled : scaled;
}

const char* GamepadInput::ButtonName(int sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A: return "Jump";
        case SDL_CONTROLLER_BUTTON_B: return "Crouch";
        case SDL_CONTROLLER_BUTTON_X: return "Reload";
        case SDL_CONTROLLER_BUTTON_Y: return "ThrowItem";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "PreviousWeapon";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "NextWeapon";
        case SDL_CONTROLLER_BUTTON_START: return "Pause";
        case SDL_CONTROLLER_BUTTON_BACK: return "Inventory";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "Run";
        default: return "";
    }
}

void GamepadInput::Open(int deviceIndex) {
    if (pad_ || !SDL_IsGameController(deviceIndex)) return;
    pad_ = SDL_GameControllerOpen(deviceIndex);
    if (pad_) padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
}

void GamepadInput::Close() {
    if (pad_) SDL_GameControllerClose(pad_);
    pad_ = nullptr;
    padId_ = -1;
}

void GamepadInput::Trigger(bool right, float value, InputState& state) {
    bool& held = right ? fireHeld_ : aimHeld_;
    const bool now = value >= kTriggerPressed;
    // Motion events repeat while a trigger travels; only crossing the threshold sets the button. A
    // raw 16384 is just above 0.5 and counts as pressed, 16383 does not.
    if (now == held) return;
    held = now;
    state.SetButton(right ? "Fire" : "Ironsight", now);
}

void GamepadInput::Handle(const SDL_Event& e, InputState& state) {
    switch (e.type) {
        // Here SDL's `which` is a device index; in the other controller events it is an instance
        // id, which is what padId_ holds.
        case SDL_CONTROLLERDEVICEADDED: Open(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (e.cdevice.which != padId_) break;
            Close();
            // Open does nothing once a pad is open, so the first one that opens is kept.
            for (int i = 0; i < SDL_NumJoysticks(); ++i) Open(i);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (!pad_ || e.cbutton.which != padId_) break;
            const char* name = ButtonName(e.cbutton.button);
            if (!*name) break;
            state.NoteDevice(InputDevice::Gamepad);
            state.SetButton(name, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (!pad_ || e.caxis.which != padId_) break;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT || e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
                Trigger(e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT, static_cast<float>(e.caxis.value) / 32767.0f,
                        state);
            }
            // A stick drifting inside the dead zone must not take over as the last used device.
            if (StickValue(e.caxis.value) != 0.0f) state.NoteDevice(InputDevice::Gamepad);
            break;
        default: break;
    }
}

void GamepadInput::WriteAxes(InputState& state) const {
    if (!pad_) return;
    auto axis = [this](SDL_GameControllerAxis a) { return StickValue(SDL_GameControllerGetAxis(pad_, a)); };
    state.SetAxis("Horizontal", axis(SDL_CONTROLLER_AXIS_LEFTX));
    // SDL's stick y grows downward, the axes' upward.
    state.SetAxis("Vertical", -axis(SDL_CONTROLLER_AXIS_LEFTY));
    state.SetAxis("Look X", axis(SDL_CONTROLLER_AXIS_RIGHTX));
    state.SetAxis("Look Y", -axis(SDL_CONTROLLER_AXIS_RIGHTY));
}

}  // namespace uf
