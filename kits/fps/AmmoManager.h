#pragma once
#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class CanvasGroup;
class GameObject;
class Text;

// The weapon HUD: the weapon in hand with its "30 / 90" counter and what the player is busy
// with (reloading, changing weapons, throwing), which the inventory slots and guns consult.
class AmmoManager : public Behaviour {
    UF_OBJECT(AmmoManager)
public:
    static Ref<AmmoManager> Instance;

    Ref<Text> ammoText;
    Ref<Text> reloadText;  // shows "RELOADING" while a reload runs
    Ref<Text> weaponNameText;
    Ref<Text> grenadeText;  // the grenades left, on the throw button
    Ref<CanvasGroup> weaponHud;
    Ref<GameObject> currentWeapon;
    bool isReloading = false;
    bool isEquipping = false;
    bool isThrowing = false;

    bool Busy() const { return isReloading || isEquipping || isThrowing; }

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
};

}  // namespace uf
