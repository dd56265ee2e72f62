/*
 * Turns presses on an on-screen button into one boolean of the player's FPSInputs. A press finds
 * the flag through Flag and FlagOf, then sets or flips it; a release clears it unless the action
 * is one that flips. Disabling the button takes the same path as a release.
 */
#include "kits/fps/FPSButton.h"

#include "engine/input/Input.h"
#include "engine/reflect/TypeBuilder.h"
#include "kits/fps/FPSInputs.h"
#include "kits/fps/FPSPlayerController.h"
#include "kits/fps/FPSTouchControls.h"

namespace uf {

UF_REGISTER(FPSButton, Behaviour) { t.Field("action", &FPSButton::action); }

void FPSButton::CheckFields(ReadContext& ctx) const {
    if (action == FPSButtonAction::None) ctx.Error("action is not set: the button would do nothing");
}

// These actions change state on each press and ignore the release: a first press of Run turns it
// on, a second turns it off. The others, such as Shoot, are on from press to release.
bool FPSButton::Flips(FPSButtonAction action) {
    return action == FPSButtonAction::Run || action == FPSButtonAction::Crouch ||
           action == FPSButtonAction::Ironsight || action == FPSButtonAction::Inventory;
}

bool* FPSButton::FlagOf(FPSInputs& in, FPSButtonAction action) {
    // Without a default label, compilers can warn about an action that has no case; the return
    // after the switch covers values that match none.
    switch (action) {
        case FPSButtonAction::Run: return &in.runInput;
        case FPSButtonAction::Crouch: return &in.crouchInput;
        case FPSButtonAction::Jump: return &in.jumpInput;
        case FPSButtonAction::Shoot: return &in.shootInput;
        case FPSButtonAction::Reload: return &in.reloadInput;
        case FPSButtonAction::Ironsight: return &in.ironsightInput;
        case FPSButtonAction::Inventory: return &in.inventoryInput;
        case FPSButtonAction::PreviousWeapon: return &in.previousWeaponInput;
        case FPSButtonAction::NextWeapon: return &in.nextWeaponInput;
        case FPSButtonAction::ZoomIn: return &in.zoomInInput;
        case FPSButtonAction::ZoomOut: return &in.zoomOutInput;
        case FPSButtonAction::ThrowGrenade: return &in.throwItemInput;
        case FPSButtonAction::None: return nullptr;
    }
    return nullptr;
}

// Null when there is no player, no action or only a preview. The pointer leads into the player's
// own inputs, so it is looked up for each event and never kept.
bool* FPSButton::Flag() const {
    FPSPlayerController* player = FPSPlayerController::Instance;
    if (FPSTouchControls::InPreview(*gameObject())) return nullptr;  // the layout editor's copy
    return player ? FlagOf(player->inputs, action) : nullptr;
}

void FPSButton::OnPointerDown(const PointerEventData&) {
    bool* flag = Flag();
    held_ = true;
    if (!flag) return;
    // Pressing an on-screen control is playing by touch, whatever pressed it.
    Input::State().NoteDevice(InputDevice::Touch);
    // Instance cannot be null here, since Flag found a flag through it.
    FPSPlayerController::Instance->inputs.usingMobileInputs = true;
    *flag = Flips(action) ? !*flag : true;
}

void FPSButton::OnPointerUp(const PointerEventData&) {
    // Without a press there is nothing to let go: disabling an untouched button must not clear a
    // flag that some other input has set.
    if (!held_) return;
    held_ = false;
    // Looked up again because the player may have gone since the press.
    if (bool* flag = Flag(); flag && !Flips(action)) *flag = false;
}

// A button switched off under a finger lets go, so a hidden fire button never keeps firing.
void FPSButton::OnDisable() { OnPointerUp(PointerEventData{}); }

}  // namespace uf
