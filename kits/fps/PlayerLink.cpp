#include "kits/fps/PlayerLink.h"

#include "engine/core/Objects.h"
#include "kits/fps/FPSPlayerController.h"

namespace uf {

FPSPlayerController* PlayerLink::Controller() { return FindObjectOfType<FPSPlayerController>(); }

Transform* PlayerLink::Body() {
    FPSPlayerController* c = Controller();
    return c ? c->transform() : nullptr;
}

WeaponInput& PlayerLink::Override() {
    static WeaponInput input;
    return input;
}

bool& PlayerLink::UseOverride() {
    static bool use = false;
    return use;
}

WeaponInput PlayerLink::Input() { return Override(); }

void PlayerLink::AddHealth(int amount) {
    if (FPSPlayerController* c = Controller()) c->health += amount;
}

void PlayerLink::SetInvincible(bool) {}
void PlayerLink::SetSpeedMultiplier(float) {}

void PlayerLink::KickView(float) {}

void PlayerLink::Kill() {
    if (FPSPlayerController* c = Controller()) c->ApplyDamage(c->health);
}

}  // namespace uf
