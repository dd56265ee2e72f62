#pragma once
#include "engine/base/Ref.h"
#include "game/level/EndScreenResult.h"

namespace uf {

class Text;

// The end screen's coin award, paid when the screen shows for a completion: 50 per enemy of
// the level's target, or per kill in the bonus level. Each section of the checkpoint scene is
// paid for; showing the screen again for the same completion pays nothing.
class CoinsOnLevelCompleteScript : public EndScreenResult {
    UF_OBJECT(CoinsOnLevelCompleteScript)
public:
    Ref<Text> CoinsText;

protected:
    void Show(GameControllerScript& gcs) override;
};

}  // namespace uf
