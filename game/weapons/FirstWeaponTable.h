#pragma once

namespace uf {

// Which of the level's weapon slots is equipped first, from the gun the player bought last in
// the menu (stored "LastPurchasedGunID"); other values keep the handler's own choice.
class FirstWeaponTable {
public:
    static int SlotFor(int lastPurchased, int handlerIndex);
    static int FromStore(int handlerIndex);
};

}  // namespace uf
