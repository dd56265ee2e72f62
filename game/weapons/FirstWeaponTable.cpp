/*
 * Maps the last bought gun's number to a weapon slot and installs that lookup as the weapon
 * handler's hook during static initialisation.
 */
#include "game/weapons/FirstWeaponTable.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/ProgressKeys.h"
#include "kits/fps/WeaponHandler.h"

namespace uf {

int FirstWeaponTable::SlotFor(int v, int handlerIndex) {
    static constexpr int kSlots[] = {0, 3, 1, 2, 0, 5, 6, 7, 4};  // for v = 1..9
    if (v >= 1 && v <= 9) return kSlots[v - 1];
    // Continues after the table: 10 gives slot 8 and 23 gives 21. With nothing stored the number
    // is 0, which falls through to handlerIndex.
    if (v >= 10 && v <= 23) return v - 2;
    return handlerIndex;
}

int FirstWeaponTable::FromStore(int handlerIndex) {
    return SlotFor(PlayerPrefs::GetInt(ProgressKeys::LastPurchasedGunID, 0), handlerIndex);
}

namespace {
[[maybe_unused]] const bool installed = (WeaponHandler::firstWeapon() = &FirstWeaponTable::FromStore, true);
}

}  // namespace uf
