#pragma once
#include "engine/core/Behaviour.h"

namespace uf {

// Walks the player between the checkpoints of the checkpoint scene. Its class-wide index of
// the checkpoint level to start from lives for the whole process.
class MoveBetweenPointsHelperScript : public Behaviour {
    UF_OBJECT(MoveBetweenPointsHelperScript)
public:
    static int LevelToRestartFrom;
};

}  // namespace uf
