#pragma once
#include "engine/core/Behaviour.h"

namespace uf {

// The upgrades bought in the menu, applied to a level gun. So far only its gun number, which
// the game controller writes at level set-up.
class setGunUpgrades : public Behaviour {
    UF_OBJECT(setGunUpgrades)
public:
    int GunID = 0;
};

}  // namespace uf
