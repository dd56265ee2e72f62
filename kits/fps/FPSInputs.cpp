/*
 * Refreshes the player's input record once per call: movement first, then the action flags. In
 * touch mode only the movement is read, and the flags keep whatever was last written to them. Most
 * desktop flags mirror what is held right now, but jumpInput stays set until the player controller
 * uses it up.
 */
#include "kits/fps/FPSInputs.h"

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/input/KeyCodeField.h"
#include "engine/reflect/TypeBuilder.h"
#include "kits/fps/FPSCameraController.h"
#include "kits/fps/FPSJoystick.h"

namespace uf {

UF_REGISTER_RECORD(FPSInputs) {
    t.Field("Horizontal", &FPSInputs::Horizontal);
    t.Field("Vertical", &FPSInputs::Vertical);
    t.Field("mouseScrollWheel", &FPSInputs::mouseScrollWheel);
    t.Field("horizontal", &FPSInputs::horizontal);
    t.Field("vertical", &FPSInputs::vertical);
    t.Field("inputVector", &FPSInputs::inputVector);
    t.Field("runInput", &FPSInputs::runInput);
    t.Field("jumpButton", &FPSInputs::jumpButton);
    t.Field("jumpKey", &FPSInputs::jumpKey);
    t.Field("jumpInput", &FPSInputs::jumpInput);
    t.Field("crouchButton", &FPSInputs::crouchButton);
    t.Field("crouchKey", &FPSInputs::crouchKey);
    t.Field("crouchInput", &FPSInputs::crouchInput);
    t.Field("runButton", &FPSInputs::runButton);
    t.Field("runKey", &FPSInputs::runKey);
    t.Field("shootKey", &FPSInputs::shootKey);
    t.Field("shootButton", &FPSInputs::shootButton);
    t.Field("shootInput", &FPSInputs::shootInput);
    t.Field("ironSightButton", &FPSInputs::ironSightButton);
    t.Field("ironSightInputKey", &FPSInputs::ironSightInputKey);
    t.Field("ironsightInput", &FPSInputs::ironsightInput);
    t.Field("ReloadButton", &FPSInputs::ReloadButton);
    t.Field("ReloadKey", &FPSInputs::ReloadKey);
    t.Field("reloadInput", &FPSInputs::reloadInput);
    t.Field("NextWeaponButton", &FPSInputs::NextWeaponButton);
    t.Field("NextWeaponKey", &FPSInputs::NextWeaponKey);
    t.Field("nextWeaponInput", &FPSInputs::nextWeaponInput);
    t.Field("PreviousWeaponButton", &FPSInputs::PreviousWeaponButton);
    t.Field("PreviousWeaponKey", &FPSInputs::PreviousWeaponKey);
    t.Field("previousWeaponInput", &FPSInputs::previousWeaponInput);
    t.Field("InventoryKey", &FPSInputs::InventoryKey);
    t.Field("InventoryButton", &FPSInputs::InventoryButton);
    t.Field("inventoryInput", &FPSInputs::inventoryInput);
    t.Field("InteractionKey", &FPSInputs::InteractionKey);
    t.Field("InteractionButton", &FPSInputs::InteractionButton);
    t.Field("interactionInput", &FPSInputs::interactionInput);
    t.Field("PauseKey", &FPSInputs::PauseKey);
    t.Field("PauseButton", &FPSInputs::PauseButton);
    t.Field("pauseInput", &FPSInputs::pauseInput);
    t.Field("ThrowItemKey", &FPSInputs::ThrowItemKey);
    t.Field("ThrowItemButton", &FPSInputs::ThrowItemButton);
    t.Field("throwItemInput", &FPSInputs::throwItemInput);
    t.Field("ZoomOutKey", &FPSInputs::ZoomOutKey);
    t.Field("ZoomOutButton", &FPSInputs::ZoomOutButton);
    t.Field("zoomOutInput", &FPSInputs::zoomOutInput);
    t.Field("ZoomInKey", &FPSInputs::ZoomInKey);
    t.Field("ZoomInButton", &FPSInputs::ZoomInButton);
    t.Field("zoomInInput", &FPSInputs::zoomInInput);
    t.Field("usingMobileInputs", &FPSInputs::usingMobileInputs);
    t.Field("camController", &FPSInputs::camController);
}

// A named button replaces the key altogether: the key is not tried when the button is up.
bool FPSInputs::Held(const std::string& button, KeyCode key) {
    return button.empty() ? Input::GetKey(key) : Input::GetButton(button);
}

void FPSInputs::HandleInputs() {
    ReadMovement();
    // Polling here would overwrite those flags with the state of keys nobody is pressing.
    if (usingMobileInputs) return;  // the on-screen buttons own every action flag
    PollActions();
}

void FPSInputs::ReadMovement() {
    const FPSJoystick* stick = FPSJoystick::Instance;
    // The stick's z is forward, which becomes y of the movement vector. Without a joystick the
    // vector is zero.
    const glm::vec2 stickVector = stick ? glm::vec2(stick->inputVector.x, stick->inputVector.z) : glm::vec2(0.0f);
    if (usingMobileInputs) {
        inputVector = stickVector;
    } else {
        horizontal = Input::GetAxis(Horizontal);
        vertical = Input::GetAxis(Vertical);
        inputVector = {horizontal, vertical};
        // The checkpoint walk pushes the joystick whatever the player holds.
        if (inputVector == glm::vec2(0.0f)) inputVector = stickVector;
    }
    // Keeps diagonals from being faster: (1, 1) has length 1.41 and becomes about (0.71, 0.71).
    // Shorter vectors pass unchanged, so a half-pushed stick still walks slowly.
    if (glm::dot(inputVector, inputVector) > 1.0f) inputVector = glm::normalize(inputVector);
}

void FPSInputs::PollActions() {
    // A key-down lasts one frame, so the flag is latched rather than overwritten.
    // FPSPlayerController::Move clears it when the jump starts, which means a press in mid-air is
    // kept until landing.
    if (!jumpInput) jumpInput = Input::GetKeyDown(jumpKey) || (!jumpButton.empty() && Input::GetButtonDown("Jump"));
    runInput = Held(runButton, runKey);
    crouchInput = Held(crouchButton, crouchKey);
    ironsightInput = Held(ironSightButton, ironSightInputKey);
    shootInput = Held(shootButton, shootKey);
    reloadInput = Held(ReloadButton, ReloadKey);
    // Saved now because the flag is overwritten below, before the frame ends. It decides which
    // direction wins when both axes are off zero.
    const bool previousLastFrame = previousWeaponInput;
    nextWeaponInput = Held(NextWeaponButton, NextWeaponKey);
    // The axis is a fallback for when neither button nor key is held, and either sign counts. If
    // previous was on last frame the fallback is skipped, so a previous-weapon input under way is
    // not turned into next.
    if (!nextWeaponInput && !previousLastFrame) nextWeaponInput = Input::GetAxis(NextWeaponButton) != 0.0f;
    previousWeaponInput = Held(PreviousWeaponButton, PreviousWeaponKey);
    // Next has priority within a frame. With both axes at 1 and nothing held, next comes on and
    // stays on; had previous been on the frame before, previous would carry on instead.
    if (!previousWeaponInput && !nextWeaponInput) previousWeaponInput = Input::GetAxis(PreviousWeaponButton) != 0.0f;
    inventoryInput = Held(InventoryButton, InventoryKey);
    // Has to follow the inventory poll, since it acts on this frame's inventoryInput.
    ApplyCursor();
    interactionInput = Held(InteractionButton, InteractionKey);
    pauseInput = Held(PauseButton, PauseKey);
    throwItemInput = Held(ThrowItemButton, ThrowItemKey);
    zoomOutInput = Held(ZoomOutButton, ZoomOutKey);
    zoomInInput = Held(ZoomInButton, ZoomInKey);
}

void FPSInputs::ApplyCursor() const {
    // An open inventory needs a free cursor. Otherwise the camera decides, and with no camera set
    // the lock is left as it is.
    if (inventoryInput) Input::State().SetCursorLocked(false);
    else if (FPSCameraController* cam = camController.get()) cam->ApplyCursorSetting();
}

}  // namespace uf
