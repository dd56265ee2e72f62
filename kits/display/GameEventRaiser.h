#pragma once
#include "engine/core/Behaviour.h"

namespace uf {

// Lets a scene raise the class-wide game events from its event lists (the level's pause and
// resume lists call these).
class GameEventRaiser : public Behaviour {
    UF_OBJECT(GameEventRaiser)
public:
    void RaiseGamePaused();
    void RaiseGameResumed();
    void RaiseSceneLoaded();
};

}  // namespace uf
