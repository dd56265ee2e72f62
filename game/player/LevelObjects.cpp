/*
 * Registers the GO list with reflection under that same name.
 */
#include "game/player/LevelObjects.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER_RECORD(LevelObjects) { t.Field("GO", &LevelObjects::GO); }

}  // namespace uf
