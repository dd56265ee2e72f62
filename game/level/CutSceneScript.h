#pragma once
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/CustomEvents.h"
#include "game/level/CutSceneHelperScript.h"

namespace uf {

class LevelScript;

// One cutscene of a level's opening: on while it plays, it shows its caption (through the
// level script), runs its timed side effects and, after its duration, hands over to the next.
class CutSceneScript : public Behaviour {
    UF_OBJECT(CutSceneScript)
public:
    Ref<LevelScript> LS;
    std::string Description;
    float CutSceneDuration = 0.0f;
    std::vector<CutSceneHelperScript> ExtraEvents;
    CustomEvents OnCutSceneStartEvents;
    CustomEvents OnCutSceneEndEvents;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void DisableCutSceneObject();

private:
    // A side effect waits on the cutscene object: switched off first, it never fires.
    Routine RunAfter(std::size_t index);
};

}  // namespace uf
