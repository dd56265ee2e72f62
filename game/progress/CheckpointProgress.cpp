/*
 * Gives the process-wide level index its storage, 0 until something writes it.
 */
#include "game/progress/CheckpointProgress.h"

namespace uf {

int CheckpointProgress::LevelToRestartFrom = 0;

}  // namespace uf
