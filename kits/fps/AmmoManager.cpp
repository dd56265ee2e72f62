/*
 * Writes the weapon HUD's labels each frame from the weapon in hand. LateUpdate first lets
 * FindParts refresh the cached gun and weapon parts, then fills each label that is assigned, with
 * empty text where there is nothing to show. Other code reaches the manager through Instance,
 * which Awake sets and OnDestroy clears.
 */
#include "kits/fps/AmmoManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/HierarchyVersion.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "kits/fps/GrenadeThrower.h"
#include "kits/fps/GunShooter.h"
#include "kits/fps/IWeapon.h"

namespace uf {

Ref<AmmoManager> AmmoManager::Instance;

UF_REGISTER(AmmoManager, Behaviour) {
    t.Field("ammoText", &AmmoManager::ammoText);
    t.Field("reloadText", &AmmoManager::reloadText);
    t.Field("weaponNameText", &AmmoManager::weaponNameText);
    t.Field("grenadeText", &AmmoManager::grenadeText);
    t.Field("weaponHud", &AmmoManager::weaponHud);
    t.Field("currentWeapon", &AmmoManager::currentWeapon);
    t.ReadOnly("isReloading", &AmmoManager::isReloading);
    t.ReadOnly("isEquipping", &AmmoManager::isEquipping);
    t.ReadOnly("isThrowing", &AmmoManager::isThrowing);
}

// With several managers, the last one to awake is the Instance.
void AmmoManager::Awake() { Instance = this; }

void AmmoManager::OnDestroy() {
    // If a newer manager has already taken over, destroying this one must leave that reference
    // alone.
    if (Instance.get() == this) Instance = nullptr;
}

// Written after the weapons' own updates, so the counter shows this frame's shots.
void AmmoManager::FindParts(const GameObject* weapon) {
    // The address alone is not enough: the same weapon may have lost a part, or a new object may
    // sit at a destroyed one's address. Either changes the tree's version and forces a new lookup.
    if (weapon == partsOf_ && partsAt_ == HierarchyVersion::Structure()) return;
    partsOf_ = weapon;
    partsAt_ = HierarchyVersion::Structure();
    // These raw pointers hold only while the tree keeps its version, so FindParts has to run
    // before they are read. No weapon in hand makes both null.
    gun_ = weapon ? weapon->GetComponent<GunShooter>() : nullptr;
    weapon_ = weapon ? weapon->GetComponent<IWeapon>() : nullptr;
}

void AmmoManager::LateUpdate() {
    FindParts(currentWeapon.get());
    const GunShooter* gun = gun_;
    if (Text* label = ammoText.get())
        label->text = gun ? std::to_string(gun->currentAmmo) + " / " + std::to_string(gun->totalAmmo) : "";
    if (Text* label = reloadText.get()) label->text = isReloading ? "RELOADING" : "";
    if (Text* label = weaponNameText.get()) label->text = weapon_ ? weapon_->DisplayName() : "";
    // The grenade count comes from the thrower, so it shows whatever weapon is in hand.
    if (Text* label = grenadeText.get()) {
        const GrenadeThrower* thrower = GrenadeThrower::Instance.get();
        label->text = thrower ? std::to_string(thrower->count) : "";
    }
}

}  // namespace uf
