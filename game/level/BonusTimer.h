#pragma once
#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class GameControllerScript;
class Text;

// The bonus level's countdown in whole seconds of game time; at zero it completes the level.
class BonusTimer : public Behaviour {
    UF_OBJECT(BonusTimer)
public:
    Ref<GameControllerScript> GCS;
    Ref<Text> txt;
    int TimeRemaining = 20;
    float WaitTime = 1.0f;  // the tick

    void Start() override;
    Routine Timer();

private:
    void ShowTime();
    void Complete();
};

}  // namespace uf
