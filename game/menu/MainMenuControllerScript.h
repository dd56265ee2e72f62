#pragma once
#include "engine/core/Behaviour.h"

namespace uf {

// The main menu. Its two class-wide values carry the player's choice of environment and level
// into the level scenes and live for the whole process.
class MainMenuControllerScript : public Behaviour {
    UF_OBJECT(MainMenuControllerScript)
public:
    static int GameEnviroment;  // chosen environment index
    static int SelectedLevel;   // chosen level index, 0-based

    // A rewarded video was shown while the menu is loaded: pays 100 coins.
    void OnRewardComplete();
};

}  // namespace uf
