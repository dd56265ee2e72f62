/*
 * Registers a marker component without fields or behaviour of its own.
 */
#include "game/enemies/NoMinimapIcon.h"

#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(NoMinimapIcon, Behaviour) {}

}  // namespace uf
