/*
 * Registers a component that adds no fields or methods of its own.
 */
#include "game/level/IsPlayer.h"

#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(IsPlayer, Behaviour) {}

}  // namespace uf
