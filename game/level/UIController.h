#pragma once
#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class GameControllerScript;
class GameObject;
class Text;

// The level's heads-up display: the labels and buttons the game controller and the cutscenes
// write into.
class UIController : public Behaviour {
    UF_OBJECT(UIController)
public:
    Ref<GameControllerScript> GCS;
    Ref<Text> CutSceneText;
    Ref<GameObject> HeadShot;
    Ref<GameObject> FireButton;
    Ref<GameObject> ThrowGrenadeBtn;
    Ref<Text> LevelNumber;
    Ref<Text> ZombieCount;
    Ref<Text> TotalKills;
    Ref<Text> TotalHeadShots;
    Ref<GameObject> LoadingPanel;

    // Restarts the headshot popup, even while it is still showing.
    void ShowHeadShot();
    void SetFireButtons(bool newVal);
};

}  // namespace uf
