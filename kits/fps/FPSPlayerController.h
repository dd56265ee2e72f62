#pragma once
#include "engine/core/Behaviour.h"
#include "engine/reflect/CustomEvents.h"

namespace uf {

// The kit's player controller. So far only its health: damage brings it down, and at zero the
// player dies once, announced through onDeath (the level binds its failure there).
class FPSPlayerController : public Behaviour {
    UF_OBJECT(FPSPlayerController)
public:
    int health = 100;
    bool isDead = false;
    CustomEvents onDeath;

    void ApplyDamage(int amount);
};

}  // namespace uf
