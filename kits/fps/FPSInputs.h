#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/base/Ref.h"
#include "engine/base/TypeMacros.h"
#include "engine/input/KeyCode.h"

namespace uf {

class FPSCameraController;

// The player's input of this frame: a movement vector and one flag per action. On a phone the
// joystick gives the movement and the on-screen buttons (and auto fire) write the flags; on a
// desktop HandleInputs reads the axes and polls each action from its named button, or its key
// when no button is named.
struct FPSInputs {
    UF_RECORD(FPSInputs)
    std::string Horizontal = "Horizontal";
    std::string Vertical = "Vertical";
    std::string mouseScrollWheel = "Mouse ScrollWheel";
    float horizontal = 0.0f;
    float vertical = 0.0f;
    glm::vec2 inputVector{0.0f};
    bool runInput = false;
    std::string jumpButton;
    KeyCode jumpKey = KeyCode::None;
    bool jumpInput = false;
    std::string crouchButton;
    KeyCode crouchKey = KeyCode::None;
    bool crouchInput = false;
    std::string runButton;
    KeyCode runKey = KeyCode::None;
    KeyCode shootKey = KeyCode::Mouse0;
    std::string shootButton;
    bool shootInput = false;
    std::string ironSightButton = "Ironsight";
    KeyCode ironSightInputKey = KeyCode::Mouse1;
    bool ironsightInput = false;
    std::string ReloadButton = "Reload";
    KeyCode ReloadKey = KeyCode::None;
    bool reloadInput = false;
    std::string NextWeaponButton = "NextWeapon";
    KeyCode NextWeaponKey = KeyCode::None;
    bool nextWeaponInput = false;
    std::string PreviousWeaponButton = "PreviousWeapon";
    KeyCode PreviousWeaponKey = KeyCode::None;
    bool previousWeaponInput = false;
    KeyCode InventoryKey = KeyCode::None;
    std::string InventoryButton = "Inventory";
    bool inventoryInput = false;
    KeyCode InteractionKey = KeyCode::None;
    std::string InteractionButton = "Interaction";
    bool interactionInput = false;
    KeyCode PauseKey = KeyCode::None;
    std::string PauseButton = "Pause";
    bool pauseInput = false;
    KeyCode ThrowItemKey = KeyCode::None;
    std::string ThrowItemButton = "ThrowItem";
    bool throwItemInput = false;
    KeyCode ZoomOutKey = KeyCode::KeypadMinus;
    std::string ZoomOutButton;
    bool zoomOutInput = false;
    KeyCode ZoomInKey = KeyCode::KeypadPlus;
    std::string ZoomInButton;
    bool zoomInInput = false;
    bool usingMobileInputs = false;
    Ref<FPSCameraController> camController;

    // Refreshes the record; the player controller calls it first thing every frame.
    void HandleInputs();

    // The engine button `button` held when named, else the key.
    static bool Held(const std::string& button, KeyCode key);

private:
    void ReadMovement();
    void PollActions();
    void ApplyCursor() const;
};

}  // namespace uf
