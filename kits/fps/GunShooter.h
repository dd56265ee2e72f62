#pragma once
#include "engine/core/Behaviour.h"

namespace uf {

// The kit's shooter on every gun object. So far only the availability flag exists: whether the
// weapon handler offers the gun to the player.
class GunShooter : public Behaviour {
    UF_OBJECT(GunShooter)
public:
    bool isAvailable = true;
};

}  // namespace uf
