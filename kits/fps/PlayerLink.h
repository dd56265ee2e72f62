#pragma once

namespace uf {

class FPSPlayerController;
class Transform;

// The action flags the weapons read from the player's input record this frame.
struct WeaponInput {
    bool shootInput = false;
    bool reloadInput = false;
    bool ironsightInput = false;
    bool inventoryInput = false;
    bool nextWeaponInput = false;
    bool previousWeaponInput = false;
    bool throwItemInput = false;
};

// The one place where the weapons meet the player's body: its controller, its input flags and
// the effects of powerups on it.
class PlayerLink {
public:
    static FPSPlayerController* Controller();
    static Transform* Body();
    static WeaponInput Input();
    static void AddHealth(int amount);
    static void SetInvincible(bool on);
    static void SetSpeedMultiplier(float multiplier);
    static void Kill();
    // A shot lifts the view a little.
    static void KickView(float degrees);
    // Flags written in place of the player's own (tests without a controller, scripted play).
    static WeaponInput& Override();
    static bool& UseOverride();
};

}  // namespace uf
