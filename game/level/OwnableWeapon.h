#pragma once

namespace uf {

// A level weapon of the game's own (the melee weapon) that the player may or may not own: the
// game controller sets it from the stored ownership at level start, finding it by this
// interface so the level need not know the weapons.
class OwnableWeapon {
public:
    virtual void SetOwned(bool owned) = 0;

protected:
    ~OwnableWeapon() = default;
};

}  // namespace uf
