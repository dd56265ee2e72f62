/*
 * Registers a marker component that has no fields or methods of its own.
 */
#include "game/enemies/AISoldierHead.h"

#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(AISoldierHead, Behaviour) {}

}  // namespace uf
