/*
 * Defines the preference key's text; changing it would orphan values already stored.
 */
#include "game/progress/Constants.h"

namespace uf {

const std::string Constants::LevelToRestartFrom = "LevelToRestartFrom";

}  // namespace uf
