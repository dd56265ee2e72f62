#pragma once

namespace uf {

// Fills the kits' level hooks with this game's level controller: the kits' enemies (zombies,
// turrets, shooters) reach the scene's GameControllerScript, found by type when they call.
// Installed once at start-up.
class GameLevelHooks {
public:
    static bool Install();
};

}  // namespace uf
