#pragma once
#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class GameObject;
class IWeapon;

// The player's weapons in slot order: one in hand at a time, only available ones offered.
// Equipping takes `equipTime` (no firing meanwhile); the weapon left is aimed out and put away.
// Next / previous input, the mouse wheel and the number keys switch. The first weapon comes from
// the game (the last purchase) through firstWeapon; without it the scene's weaponToEquip.
class WeaponHandler : public Behaviour {
    UF_OBJECT(WeaponHandler)
public:
    static Ref<WeaponHandler> Instance;

    std::vector<Ref<GameObject>> weapons;
    int weaponToEquip = 0;
    float equipTime = 0.4f;
    float firstEquipDelay = 0.2f;

    // Given the scene's own first index, the slot to equip first.
    using FirstWeapon = std::function<int(int sceneIndex)>;
    static FirstWeapon& firstWeapon();

    void EquipWeapon(int id);
    void UnequipWeapon(int id);
    void SwitchWeapon(int fromId, int toId);
    void NextWeapon();
    void PreviousWeapon();
    void EquipSlot(int slot);
    // The set-up step: choose the first weapon and equip it after a short wait.
    void SetupWeapons();

    int currentSlot() const { return current_; }
    GameObject* currentWeapon() const;
    bool isHolstered() const { return holstered_; }
    int SlotOfId(int id) const;
    static IWeapon* WeaponOf(const GameObject* go);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool Offered(int slot) const;
    int Step(int from, int direction) const;
    void PutAway(int slot);
    Routine EquipRoutine(int slot);
    Routine FirstEquip(int slot);
    void ReadSwitchInput();

    int current_ = -1;
    bool holstered_ = false;
    bool nextHeld_ = false;
    bool previousHeld_ = false;
    RoutineHandle equipping_;
};

}  // namespace uf
