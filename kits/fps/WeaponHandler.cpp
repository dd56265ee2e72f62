/*
 * Tracks which weapon slot is in hand and switches slots on input or by call. Requests by id, by
 * next or previous and by number key all end in EquipSlot, which puts the old weapon away,
 * activates the new one and restarts the equip timer. The slot and the holstered flag are kept
 * apart, so a holstered weapon keeps its slot and can be drawn again.
 */
#include "kits/fps/WeaponHandler.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeBuilder.h"
#include "kits/fps/AmmoManager.h"
#include "kits/fps/IWeapon.h"
#include "kits/fps/PlayerLink.h"

namespace uf {

Ref<WeaponHandler> WeaponHandler::Instance;

UF_REGISTER(WeaponHandler, Behaviour) {
    t.Field("weapons", &WeaponHandler::weapons);
    t.Field("weaponToEquip", &WeaponHandler::weaponToEquip);
    t.Field("equipTime", &WeaponHandler::equipTime);
    t.Field("firstEquipDelay", &WeaponHandler::firstEquipDelay);
    t.Method("EquipWeapon", &WeaponHandler::EquipWeapon);
    t.Method("UnequipWeapon", &WeaponHandler::UnequipWeapon);
    t.Method("NextWeapon", &WeaponHandler::NextWeapon);
    t.Method("PreviousWeapon", &WeaponHandler::PreviousWeapon);
    t.Method("EquipSlot", &WeaponHandler::EquipSlot);
    t.Method("SetupWeapons", &WeaponHandler::SetupWeapons);
}

// A function-local static is built on first use, so the hook can be set from other static
// initializers whatever their order.
WeaponHandler::FirstWeapon& WeaponHandler::firstWeapon() {
    static FirstWeapon hook;
    return hook;
}

void WeaponHandler::Awake() { Instance = this; }

void WeaponHandler::OnDestroy() {
    // Cleared only while it still points here, so destroying an older handler does not drop a
    // newer one.
    if (Instance.get() == this) Instance = nullptr;
}

void WeaponHandler::Start() { SetupWeapons(); }

IWeapon* WeaponHandler::WeaponOf(const GameObject* go) { return go ? go->GetComponent<IWeapon>() : nullptr; }

// Null before the first equip; a holstered weapon is still returned.
GameObject* WeaponHandler::currentWeapon() const {
    return current_ >= 0 && current_ < static_cast<int>(weapons.size()) ? weapons[current_].get() : nullptr;
}

bool WeaponHandler::Offered(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(weapons.size())) return false;
    const IWeapon* w = WeaponOf(weapons[slot].get());
    return w && w->Available();
}

int WeaponHandler::Step(int from, int direction) const {
    const int n = static_cast<int>(weapons.size());
    for (int i = 1; i <= n; ++i) {
        // The remainder keeps the sign in C++, so n is added before the second one: from slot 0 of
        // 3 going back, -1 becomes 2. The last try, i == n, is the starting slot itself, so a sole
        // available weapon is found again.
        const int slot = ((from + direction * i) % n + n) % n;
        if (Offered(slot)) return slot;
    }
    return -1;
}

int WeaponHandler::SlotOfId(int id) const {
    for (int i = 0; i < static_cast<int>(weapons.size()); ++i)
        if (const IWeapon* w = WeaponOf(weapons[i].get()); w && w->WeaponId() == id) return i;
    return -1;
}

void WeaponHandler::SetupWeapons() {
    const int slot = firstWeapon() ? firstWeapon()(weaponToEquip) : weaponToEquip;
    Debug::Log("** WeaponToEquip: " + std::to_string(slot));
    for (auto& w : weapons)
        if (GameObject* go = w.get()) go->SetActive(false);
    // With no current slot, EquipSlot cannot take the first weapon for one already in hand.
    current_ = -1;
    holstered_ = false;
    StartCoroutine(FirstEquip(slot));
}

Routine WeaponHandler::FirstEquip(int slot) {
    co_await WaitForSeconds{firstEquipDelay};
    EquipSlot(slot);
}

void WeaponHandler::PutAway(int slot) {
    GameObject* go = slot >= 0 && slot < static_cast<int>(weapons.size()) ? weapons[slot].get() : nullptr;
    if (!go) return;
    if (IWeapon* w = WeaponOf(go)) w->OnUnequip();
    go->SetActive(false);
}

void WeaponHandler::EquipSlot(int slot) {
    if (!Offered(slot)) {
        // Starts one before the wanted slot so that the search goes forward from it: slot 2 leads
        // to 2, 3 and so on, wrapping round. An unknown id arrives as -1 and starts at slot 0.
        const int fallback = Step(slot < 0 ? -1 : slot - 1, 1);
        if (fallback < 0) {
            Debug::LogError("WeaponHandler on '" + name() + "': no available weapon to equip");
            return;
        }
        slot = fallback;
    }
    // Asking for the weapon in hand changes nothing, but a holstered one goes on to be drawn.
    if (slot == current_ && !holstered_) return;
    if (slot != current_) PutAway(current_);
    current_ = slot;
    holstered_ = false;
    GameObject* go = weapons[slot].get();
    go->SetActive(true);
    if (IWeapon* w = WeaponOf(go)) w->OnEquip();
    if (AmmoManager* ammo = AmmoManager::Instance.get()) {
        ammo->currentWeapon = go;
        ammo->isReloading = false;
    }
    // An older timer left running would clear isEquipping too early: with 0.4 s and a second
    // switch at 0.3 s, it would end at 0.4 instead of 0.7.
    if (equipping_) StopCoroutine(equipping_);
    equipping_ = StartCoroutine(EquipRoutine(slot));
}

Routine WeaponHandler::EquipRoutine(int) {
    if (AmmoManager* ammo = AmmoManager::Instance.get()) ammo->isEquipping = true;
    co_await WaitForSeconds{equipTime};
    if (AmmoManager* ammo = AmmoManager::Instance.get()) ammo->isEquipping = false;
    equipping_ = {};
}

void WeaponHandler::EquipWeapon(int id) { EquipSlot(SlotOfId(id)); }

void WeaponHandler::UnequipWeapon(int id) {
    const int slot = SlotOfId(id);
    if (slot < 0 || slot != current_ || holstered_) return;
    PutAway(slot);
    holstered_ = true;
}

// The first id is ignored, as EquipSlot puts away whatever is current.
void WeaponHandler::SwitchWeapon(int, int toId) { EquipWeapon(toId); }

void WeaponHandler::NextWeapon() {
    const int slot = Step(current_, 1);
    if (slot >= 0) EquipSlot(slot);
}

void WeaponHandler::PreviousWeapon() {
    // With nothing equipped, starting from 0 makes the last slot the first one tried; starting
    // from -1 would skip it.
    const int slot = Step(current_ < 0 ? 0 : current_, -1);
    if (slot >= 0) EquipSlot(slot);
}

void WeaponHandler::Update() { ReadSwitchInput(); }

void WeaponHandler::ReadSwitchInput() {
    const WeaponInput input = PlayerLink::Input();
    if (input.nextWeaponInput && !nextHeld_) NextWeapon();
    if (input.previousWeaponInput && !previousHeld_) PreviousWeapon();
    // Remembering the held state makes one press switch once, however many frames it lasts.
    nextHeld_ = input.nextWeaponInput;
    previousHeld_ = input.previousWeaponInput;
    // Number keys pick the n-th weapon the player has.
    for (int k = 0; k < 9; ++k) {
        if (!Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + k))) continue;
        // The count grows only on offered slots: with slots 0 and 2 available, key 2 picks slot 2.
        for (int slot = 0, seen = 0; slot < static_cast<int>(weapons.size()); ++slot)
            if (Offered(slot) && seen++ == k) EquipSlot(slot);
    }
}

}  // namespace uf
