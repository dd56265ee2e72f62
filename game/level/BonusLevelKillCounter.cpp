/*
 * Registers the popup type under KillPopup and adds no fields of its own.
 */
#include "game/level/BonusLevelKillCounter.h"

#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(BonusLevelKillCounter, KillPopup) {}

}  // namespace uf
