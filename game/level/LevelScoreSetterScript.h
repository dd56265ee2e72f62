#pragma once
#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class GameControllerScript;

// Sets the kill target of a checkpoint-scene section from the enemies placed under it: the
// children that are switched on when the section first comes on, counted 0.5 s later into the
// controller.
class LevelScoreSetterScript : public Behaviour {
    UF_OBJECT(LevelScoreSetterScript)
public:
    Ref<GameControllerScript> GCS;
    int TotalZombies = 0;
    int LevelNumber = 0;  // shown for this section as it stands

    void Start() override;
    void resetTOTALENEMIES();
};

}  // namespace uf
