#pragma once
#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/CustomEvents.h"

namespace uf {

class GameControllerScript;
class Transform;

// Plays a level's opening cutscenes one after the other: the children of CutScenesParent, in
// child order, each a CutSceneScript that times itself and hands back here. Tells the game
// controller when each cutscene starts and when the whole sequence is over.
class LevelScript : public Behaviour {
    UF_OBJECT(LevelScript)
public:
    Ref<GameControllerScript> GCS;
    Ref<Transform> CutScenesParent;
    int currentCutScene = 0;  // the next one to play; only grows
    CustomEvents OnLevelStartEvents;
    CustomEvents CutSceneEndEvents;

    void Start() override;
    void PlayCutScene();
    void CutSceneEnd();
    void SetPlayerPosition(Transform* t);

    void CheckFields(ReadContext& ctx) const override;
};

}  // namespace uf
