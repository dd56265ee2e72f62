#pragma once
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class GameControllerScript;
class Transform;

// Sets the kill target of one level of the checkpoint scene when the level starts: every enemy
// of every checkpoint wave of the level (each wave's switched-on children), though the waves
// themselves only come on as the player reaches their checkpoints. So the level completes with
// the last enemy of its last wave, not with the first wave cleared.
class CheckpointLevelScoreScript : public Behaviour {
    UF_OBJECT(CheckpointLevelScoreScript)
public:
    Ref<GameControllerScript> GCS;
    std::vector<Ref<Transform>> Waves;
    int LevelNumber = 0;   // shown for this level as it stands
    int TotalZombies = 0;  // counted at the level's start

    void Start() override;
    void ShowLevel();
};

}  // namespace uf
