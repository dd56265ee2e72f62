#pragma once
#include <string>

namespace uf {

// What a weapon object is, for the weapon handler and the inventory slots.
enum class WeaponClassification { Shooter = 0, Melee = 1, Throwable = 2, ThrowableItem = 3 };

// Implemented by the components that make an object a weapon (the kit's gun, the game's melee
// weapon), so that the handler can offer, equip and put away any of them.
class IWeapon {
public:
    virtual ~IWeapon() = default;
    virtual WeaponClassification Classification() const = 0;
    virtual int WeaponId() const = 0;
    virtual bool Available() const = 0;
    virtual std::string DisplayName() const = 0;
    // Called by the handler when the weapon is taken out or put away.
    virtual void OnEquip() {}
    virtual void OnUnequip() {}
};

}  // namespace uf
