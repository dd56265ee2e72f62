/*
 * Defines a static string constant whose text equals its own name.
 */
#include "game/menu/Constants.h"

namespace uf {

const std::string Constants::LevelToRestartFrom = "LevelToRestartFrom";

}  // namespace uf
