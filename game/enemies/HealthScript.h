#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/reflect/CustomEvents.h"

namespace uf {

// Whole-number health with hit and death events: the zombie dogs' health, and that of anything
// else the player's weapons may wear down. It counts down without a floor, so every hit at or
// below zero raises the death events again and the receiver ignores repeats.
class HealthScript : public Behaviour {
    UF_OBJECT(HealthScript)
public:
    CustomEvents OnGetHitEvents;
    CustomEvents OnDeathEvents;
    bool isMainPlayer = false;  // the player's own: only hit events, never death
    std::int32_t Health = 100;

    void DecreaseHealth(int x);
};

}  // namespace uf
