/*
 * Numbers the powerup kinds from 0 to 4, values that PowerupsManager uses directly as array
 * indexes and loop bounds.
 */
#pragma once
#include "engine/reflect/Codecs.h"

namespace uf {

enum class PowerupType { Healthkit = 0, Invincibility = 1, Speedboost = 2, DamageMultiplier = 3, InfiniteAmmo = 4 };
UF_ENUM(PowerupType, {"Healthkit", (int)PowerupType::Healthkit}, {"Invincibility", (int)PowerupType::Invincibility},
        {"Speedboost", (int)PowerupType::Speedboost}, {"DamageMultiplier", (int)PowerupType::DamageMultiplier},
        {"InfiniteAmmo", (int)PowerupType::InfiniteAmmo});

}  // namespace uf
