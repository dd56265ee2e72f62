#include "game/weapons/WeaponMelee.h"

#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(WeaponMelee, Behaviour) { t.Field("isAvailable", &WeaponMelee::isAvailable); }

}  // namespace uf
