#pragma once
#include "engine/core/Behaviour.h"

namespace uf {

// Marks a soldier's head collider: a gun hit on it is worth a headshot to the soldier above it,
// and the minimap gives it no icon of its own.
class AISoldierHead : public Behaviour {
    UF_OBJECT(AISoldierHead)
};

}  // namespace uf
