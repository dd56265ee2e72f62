#pragma once
#include "engine/core/Behaviour.h"

namespace uf {

// A melee weapon. So far only whether the player can select it, written by the game controller
// at level set-up.
class WeaponMelee : public Behaviour {
    UF_OBJECT(WeaponMelee)
public:
    bool isAvailable = true;
};

}  // namespace uf
