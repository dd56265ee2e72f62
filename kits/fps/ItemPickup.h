#pragma once
#include "engine/core/Behaviour.h"
#include "kits/fps/PowerupType.h"

namespace uf {

enum class PickupKind { Powerup = 0, Grenade = 1, Ammo = 2 };
UF_ENUM(PickupKind, {"Powerup", (int)PickupKind::Powerup}, {"Grenade", (int)PickupKind::Grenade},
        {"Ammo", (int)PickupKind::Ammo});

// Something lying in the level that the player takes by walking into it (its collider is a
// trigger): a powerup into the stock, grenades, or rounds for the gun in hand. It turns slowly
// so it catches the eye.
class ItemPickup : public Behaviour {
    UF_OBJECT(ItemPickup)
public:
    PickupKind kind = PickupKind::Powerup;
    PowerupType powerup = PowerupType::Healthkit;
    int amount = 1;
    float spinSpeed = 90.0f;  // degrees a second

    void OnTriggerEnter(Collider* other) override;
    void Update() override;
    void Apply();
};

}  // namespace uf
