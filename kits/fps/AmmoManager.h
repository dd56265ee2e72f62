#pragma once
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class CanvasGroup;
class GameObject;
class GunShooter;
class IWeapon;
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

private:
    // The weapon in hand's gun and weapon parts, looked for again only when another weapon is
    // in hand or the object tree's shape changed (a part removed, an object gone).
    void FindParts(const GameObject* weapon);
    const GameObject* partsOf_ = nullptr;
    std::uint64_t partsAt_ = 0;
    const GunShooter* gun_ = nullptr;
    const IWeapon* weapon_ = nullptr;
};

}  // namespace uf
