#pragma once
#include "engine/core/Behaviour.h"

namespace uf {

// Where the player's controls meet the level: the pause input (Esc, P, a pad's Start) pauses or
// resumes the scene's level controller (a hook installed at start-up), and Release, bound to the
// level's complete and fail events, frees the captured cursor so the end screen's buttons can be
// clicked.
class PlayerLevelLink : public Behaviour {
    UF_OBJECT(PlayerLevelLink)
public:
    void Release();
    static bool InstallPauseHook();
};

}  // namespace uf
