#include "game/player/MoveBetweenPointsHelperScript.h"

#include "engine/reflect/TypeBuilder.h"

namespace uf {

int MoveBetweenPointsHelperScript::LevelToRestartFrom = 0;

UF_REGISTER(MoveBetweenPointsHelperScript, Behaviour) {
    t.Static("LevelToRestartFrom", &MoveBetweenPointsHelperScript::LevelToRestartFrom);
}

}  // namespace uf
