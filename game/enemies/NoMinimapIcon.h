#pragma once
#include "engine/core/Behaviour.h"

namespace uf {

// Keeps its object off the minimap (a part of an enemy that already has its icon).
class NoMinimapIcon : public Behaviour {
    UF_OBJECT(NoMinimapIcon)
};

}  // namespace uf
