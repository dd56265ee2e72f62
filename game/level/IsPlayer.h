#pragma once
#include "engine/core/Behaviour.h"

namespace uf {

// Marks the player's object: an enemy's sight ray that hits an object carrying it has seen the
// player.
class IsPlayer : public Behaviour {
    UF_OBJECT(IsPlayer)
};

}  // namespace uf
