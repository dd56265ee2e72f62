#pragma once
#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class GameControllerScript;

// A result shown on the end screen: worked out the first time the screen shows, and again
// whenever it shows after another completion in the same scene load (the checkpoint scene's
// next section), so a later section's screen never shows the first one's figures.
class EndScreenResult : public Behaviour {
    UF_OBJECT(EndScreenResult)
public:
    Ref<GameControllerScript> GCS;

    void OnEnable() override;

protected:
    virtual void Show(GameControllerScript& gcs) = 0;

private:
    int shownFor_ = -1;  // the controller's completion count when last shown
};

}  // namespace uf
