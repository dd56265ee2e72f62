#pragma once
#include "engine/core/Behaviour.h"
#include "engine/base/Ref.h"

namespace uf {

class GameControllerScript;
class Text;

// The end screen's kill count: the level's target, or the kills made in the bonus level.
class KillCountScript : public Behaviour {
    UF_OBJECT(KillCountScript)
public:
    Ref<GameControllerScript> GCS;
    Ref<Text> KillCountxt;

    void Start() override;
};

}  // namespace uf
