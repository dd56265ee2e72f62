#pragma once
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/CustomEvents.h"

namespace uf {

class FPSPlayerController;
class GameObject;
class Text;
class Transform;
class UIController;

// Owns a level while its scene is loaded: chooses and switches on the enemies, counts kills and
// headshots on the heads-up display, completes or fails the level, stores what completion earns
// and answers the level screens' buttons.
class GameControllerScript : public Behaviour {
    UF_OBJECT(GameControllerScript)
public:
    bool Area51 = false;
    bool Streets = false;
    bool City = false;
    bool StandingFPS = false;
    bool BonusLevel = false;
    bool SoldierGame = false;
    bool Testing = false;
    int TestEnviroment = 0;
    int TestLevel = 0;
    std::vector<Ref<GameObject>> AvailableGuns;
    Ref<UIController> UIC;
    Ref<FPSPlayerController> M_Player;
    Ref<Transform> Player;
    Ref<Transform> MiniMapCamera;
    std::vector<Ref<GameObject>> ZombiesAvailable;
    std::vector<Ref<GameObject>> SoldierAvailable;
    std::vector<Ref<GameObject>> EnemiesSelected;  // meaningful once chosen (HasEnemiesSelected)
    int TotalEnemies = 0;
    int EnemiesKilled = 0;
    CustomEvents OnCutSceneStartEvents;
    CustomEvents OnCutSceneEndEvents;
    CustomEvents OnHeadShotEvents;
    CustomEvents OnGamePauseEvents;
    CustomEvents OnGameResumeEvents;
    CustomEvents OnLevelFailEvents;
    CustomEvents OnLevelFailDelayedEvents;
    CustomEvents OnLevelCompleteEvents;
    CustomEvents OnLevelCompleteDelayedEvents;
    CustomEvents BonusLevelStartEvents;
    CustomEvents OnZombieDeathEvents;
    CustomEvents OnNextLevelEvents;
    static int HeadShotCount;
    float ZombieWaitTime = 1.0f;  // between two activations in the bonus level
    static int AdCounter;

    void Start() override;   // the set-up
    void Update() override;  // development keys

    void setTimeScale(float t);
    Routine EnableZombies();
    void SetZombieZount();
    void OnCutSceneStart();
    void OnCutScenesFinish();
    void OnPlayerDeath();
    void OnLevelFail();
    void OnLevelFailDelayed();
    void OnZombieDeath();
    void LevelComplete();
    void LevelCompleteDelayedEvents();
    void OnClickPause();
    void OnClickResume();
    void OnClickRestart();
    void OnClickNext();
    void OnClickMenu();
    void OnHeadShot();
    void OnClickWatchReward();
    void OnRewardComplete();
    void ResetLevelCounter();
    void OnClickDetector();

    bool HasEnemiesSelected() const { return enemiesChosen_; }
    // How many times a level completed in this scene load (the end screen pays per completion).
    int Completions() const { return completions_; }
    // A new kill target (the next section of the checkpoint scene): its last kill may complete
    // the level again.
    void BeginNewTarget() { completionDue_ = false; }

private:
    bool SetUpGuns();
    void ChooseEnemies(int& level);
    void SelectEnemies(const std::vector<Ref<GameObject>>& candidates, int n, bool logCount);
    bool ShowLoadingPanel();
    void RequestInterstitial();
    void ExtraInterstitialGate();
    bool SetLabel(Ref<Text> UIController::*label, const char* labelName, const std::string& text);

    bool enemiesChosen_ = false;
    int completions_ = 0;
    // The level is complete or about to be: later kills do not complete it once more (that
    // would raise the stored cleared count and the restart index again).
    bool completionDue_ = false;
};

}  // namespace uf
