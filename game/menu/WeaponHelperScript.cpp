/*
 * Registers the gun record's fields under the names used to read them, and checks that the price
 * stays in range.
 */
#include "game/menu/WeaponHelperScript.h"

#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(WeaponHelperScript, Component) {
    t.Field("isFree", &WeaponHelperScript::isFree);
    t.Field("WeaponName", &WeaponHelperScript::WeaponName);
    t.Field("WeaponDescription", &WeaponHelperScript::WeaponDescription);
    t.Field("WeaponID", &WeaponHelperScript::WeaponID);
    t.Field("WeaponPrice", &WeaponHelperScript::WeaponPrice);
    t.Field("Image", &WeaponHelperScript::Image);
}

void WeaponHelperScript::CheckFields(ReadContext& ctx) const {
    // Both ends are allowed: 715827882 tripled is 2147483646, which fits a 32-bit int, while one
    // coin more would give 2147483649 and overflow.
    if (WeaponPrice < 0 || WeaponPrice > kMaxCataloguePrice)
        ctx.Error("WeaponPrice " + std::to_string(WeaponPrice) + " is outside 0.." +
                  std::to_string(kMaxCataloguePrice) + " (the menu triples it)");
}

}  // namespace uf
