#pragma once
#include "engine/core/Behaviour.h"
#include "engine/base/Ref.h"

namespace uf {

class GameControllerScript;
class Text;

// The end screen's coin award, paid once per scene load the first time the screen shows:
// 50 per enemy of the level's target, or per kill in the bonus level.
class CoinsOnLevelCompleteScript : public Behaviour {
    UF_OBJECT(CoinsOnLevelCompleteScript)
public:
    Ref<GameControllerScript> GCS;
    Ref<Text> CoinsText;

    void Start() override;
};

}  // namespace uf
