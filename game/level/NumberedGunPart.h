#pragma once

namespace uf {

// The part of a level gun that must know the gun's number (its place in the game controller's
// gun list + 1): the upgrades record (setGunUpgrades), which reads the stored upgrades by it.
// The controller finds it on the gun by this interface, so the level need not know the weapons.
class NumberedGunPart {
public:
    virtual void TakeGunNumber(int gunNumber) = 0;

protected:
    ~NumberedGunPart() = default;
};

}  // namespace uf
