/*
 * Gives the weapons static access to the player without holding the controller themselves.
 * Everything goes through Controller, and the calls that act on the player do nothing while there
 * is none. Input is the exception: it falls back on the override flags.
 */
#include "kits/fps/PlayerLink.h"

#include "engine/base/Ref.h"
#include "engine/core/Objects.h"
#include "kits/fps/FPSCameraController.h"
#include "kits/fps/FPSPlayerController.h"

namespace uf {

// Looked up once per player: a weak handle, so a new scene (or a new run) finds its own.
FPSPlayerController* PlayerLink::Controller() {
    static Ref<FPSPlayerController> cached;
    // While no controller exists the handle stays empty, so each call searches the scene again.
    if (!cached) cached = FindObjectOfType<FPSPlayerController>();
    return cached.get();
}

Transform* PlayerLink::Body() {
    FPSPlayerController* c = Controller();
    return c ? c->transform() : nullptr;
}

// One record for the whole program, returned by reference for callers to write. Its flags keep
// their values until written again.
WeaponInput& PlayerLink::Override() {
    static WeaponInput input;
    return input;
}

bool& PlayerLink::UseOverride() {
    static bool use = false;
    return use;
}

WeaponInput PlayerLink::Input() {
    // With the override on, the controller is not even looked up; with it off but no player
    // present, the override flags are still what is returned.
    const FPSPlayerController* c = UseOverride() ? nullptr : Controller();
    if (!c) return Override();
    const FPSInputs& in = c->inputs;
    // Filled by position, so this order must match the field order of WeaponInput.
    return {in.shootInput,      in.reloadInput,         in.ironsightInput, in.inventoryInput,
            in.nextWeaponInput, in.previousWeaponInput, in.throwItemInput};
}

void PlayerLink::AddHealth(int amount) {
    if (FPSPlayerController* c = Controller()) c->AddHealth(amount);
}

void PlayerLink::SetInvincible(bool on) {
    if (FPSPlayerController* c = Controller()) c->invincible = on;
}

void PlayerLink::SetSpeedMultiplier(float multiplier) {
    if (FPSPlayerController* c = Controller()) c->speedMultiplier = multiplier;
}

void PlayerLink::KickView(float degrees) {
    FPSPlayerController* c = Controller();
    if (FPSCameraController* cam = c ? c->cameraController.get() : nullptr) cam->Kick(degrees);
}

void PlayerLink::Kill() {
    if (FPSPlayerController* c = Controller()) c->Die();
}

}  // namespace uf
