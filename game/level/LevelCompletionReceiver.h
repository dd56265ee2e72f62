#pragma once

namespace uf {

// Whoever moves on with the checkpoint route when a section of the checkpoint level is completed
// (the checkpoint mover). The level controller looks it up among the scene's components, so
// the level need not know the player's side; with none in the scene nothing moves on.
class LevelCompletionReceiver {
public:
    virtual void OnLevelCompleted() = 0;

protected:
    ~LevelCompletionReceiver() = default;
};

}  // namespace uf
