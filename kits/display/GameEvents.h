#pragma once
#include "kits/display/GameEvent.h"

namespace uf {

// The class-wide events the display elements listen to. A scene load raises SceneLoaded by
// itself; pause and resume come from the level (GameEventRaiser); the player's state
// (TPSPlayer) raises the player's events.
class GameEvents {
public:
    static GameEvent SceneLoaded;
    static GameEvent GamePaused;
    static GameEvent GameResumed;
    static GameEvent PlayerDied;
    static GameEvent PlayerHitPointsChanged;

    // Drops every handler (a new engine run starts with none).
    static void ClearAll();
};

}  // namespace uf
