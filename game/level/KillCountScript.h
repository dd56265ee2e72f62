#pragma once
#include "engine/base/Ref.h"
#include "game/level/EndScreenResult.h"

namespace uf {

class Text;

// The end screen's kill count: the level's target, or the kills made in the bonus level.
class KillCountScript : public EndScreenResult {
    UF_OBJECT(KillCountScript)
public:
    Ref<Text> KillCountxt;

protected:
    void Show(GameControllerScript& gcs) override;
};

}  // namespace uf
