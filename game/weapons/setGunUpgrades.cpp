#include "game/weapons/setGunUpgrades.h"

#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(setGunUpgrades, Behaviour) { t.Field("GunID", &setGunUpgrades::GunID); }

}  // namespace uf
