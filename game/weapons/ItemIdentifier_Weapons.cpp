/*
 * Turns taps on a weapon slot into calls on the weapon handler. Start finds the handler and hides
 * the slot if its weapon is missing or not available. OnItemSelect compares the slot's id with the
 * weapon the ammo manager holds as current, and _isHolestered tells a draw from a put-away. Update
 * locks and greys the button while the ammo manager is busy.
 */
#include "game/weapons/ItemIdentifier_Weapons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "kits/fps/AmmoManager.h"
#include "kits/fps/IWeapon.h"
#include "kits/fps/WeaponHandler.h"

namespace uf {

UF_REGISTER(ItemIdentifier_Weapons, Behaviour) {
    t.Field("Weapon_ID", &ItemIdentifier_Weapons::Weapon_ID);
    t.Field("Icon", &ItemIdentifier_Weapons::Icon);
    t.ReadOnly("_isHolestered", &ItemIdentifier_Weapons::_isHolestered);
    t.Method("SetUI", &ItemIdentifier_Weapons::SetUI);
    t.Method("OnItemSelect", &ItemIdentifier_Weapons::OnItemSelect);
}

void ItemIdentifier_Weapons::Start() {
    _WeaponHandler = FindObjectOfType<WeaponHandler>();
    const WeaponHandler* handler = _WeaponHandler.get();
    // A slot of -1 stands for no handler or an id the handler does not know; the test on the next
    // line keeps it from being used as an index.
    const int slot = handler ? handler->SlotOfId(Weapon_ID) : -1;
    const IWeapon* weapon = slot >= 0 ? WeaponHandler::WeaponOf(handler->weapons[slot].get()) : nullptr;
    if (!weapon || !weapon->Available()) gameObject()->SetActive(false);
}

void ItemIdentifier_Weapons::SetUI(const std::string& UIIcon) {
    if (Image* icon = Icon.get()) icon->sprite = UIIcon;
}

int ItemIdentifier_Weapons::CurrentId() const {
    const AmmoManager* ammo = AmmoManager::Instance.get();
    const IWeapon* w = ammo ? WeaponHandler::WeaponOf(ammo->currentWeapon.get()) : nullptr;
    if (!w) return 0;
    const auto kind = w->Classification();
    // Anything that is neither a shooter nor a melee weapon reports 0, the same as having no
    // weapon.
    return kind == WeaponClassification::Shooter || kind == WeaponClassification::Melee ? w->WeaponId() : 0;
}

void ItemIdentifier_Weapons::OnItemSelect() {
    WeaponHandler* handler = _WeaponHandler.get();
    if (!handler) return;
    const int current = CurrentId();
    // Tested before the put-away case below, since both need the current id to match: without this
    // order a second tap would unequip the weapon again instead of drawing it.
    if (_isHolestered && current == Weapon_ID) {
        handler->EquipWeapon(current);
        _isHolestered = false;
        return;
    }
    if (current == Weapon_ID) {
        handler->UnequipWeapon(current);
        _isHolestered = true;
        if (AmmoManager* ammo = AmmoManager::Instance.get())
            if (CanvasGroup* hud = ammo->weaponHud.get()) hud->alpha = 0.0f;
        return;
    }
    // Switching needs two weapons or more. With a single one the handler sets its weapons up
    // instead, and with none the tap does nothing.
    if (handler->weapons.size() >= 2) handler->SwitchWeapon(current, Weapon_ID);
    else if (handler->weapons.size() == 1) handler->SetupWeapons();
}

void ItemIdentifier_Weapons::Update() {
    const AmmoManager* ammo = AmmoManager::Instance.get();
    const bool busy = ammo && ammo->Busy();
    if (Button* button = button_.Get(*gameObject())) button->interactable = !busy;
    if (CanvasGroup* group = group_.Get(*gameObject())) group->alpha = busy ? 0.2f : 1.0f;
}

}  // namespace uf
