/*
 * Runs a level from set-up to its end: it prepares the guns, draws and switches on the enemies,
 * counts kills and headshots, and fires the scene's event lists at each turning point. Start does
 * the set-up and leaves later steps to delayed calls and a coroutine. OnZombieDeath schedules
 * LevelComplete once the target is met, while OnPlayerDeath leads through OnLevelFail to a stopped
 * clock. The button methods load a scene or, between checkpoint sections, carry on in the same
 * one. Static members and PlayerPrefs carry progress across scene loads.
 */
#include "game/level/GameControllerScript.h"

#include <functional>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/Required.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/level/LevelCompletionReceiver.h"
#include "game/level/NumberedGunPart.h"
#include "game/level/OwnableWeapon.h"
#include "game/level/RandomTools.h"
#include "game/level/UIController.h"
#include "game/menu/MainMenuControllerScript.h"
#include "game/progress/CheckpointProgress.h"
#include "game/progress/Constants.h"
#include "game/progress/ProgressKeys.h"
#include "kits/fps/FPSPlayerController.h"
#include "kits/fps/GunShooter.h"

namespace uf {

// Both are static and outlive a scene load; Start clears the headshots but leaves AdCounter alone.
int GameControllerScript::HeadShotCount = 0;
int GameControllerScript::AdCounter = 0;

UF_REGISTER(GameControllerScript, Behaviour) {
    t.Field("Area51", &GameControllerScript::Area51);
    t.Field("Streets", &GameControllerScript::Streets);
    t.Field("City", &GameControllerScript::City);
    t.Field("StandingFPS", &GameControllerScript::StandingFPS);
    t.Field("BonusLevel", &GameControllerScript::BonusLevel);
    t.Field("SoldierGame", &GameControllerScript::SoldierGame);
    t.Field("Testing", &GameControllerScript::Testing);
    t.Field("TestEnviroment", &GameControllerScript::TestEnviroment);
    t.Field("TestLevel", &GameControllerScript::TestLevel);
    t.Field("AvailableGuns", &GameControllerScript::AvailableGuns);
    t.Field("UIC", &GameControllerScript::UIC);
    t.Field("M_Player", &GameControllerScript::M_Player);
    t.Field("Player", &GameControllerScript::Player);
    t.Field("MiniMapCamera", &GameControllerScript::MiniMapCamera);
    t.Field("ZombiesAvailable", &GameControllerScript::ZombiesAvailable);
    t.Field("SoldierAvailable", &GameControllerScript::SoldierAvailable);
    t.ReadOnly("EnemiesSelected", &GameControllerScript::EnemiesSelected);
    t.Field("TotalEnemies", &GameControllerScript::TotalEnemies);
    t.Field("EnemiesKilled", &GameControllerScript::EnemiesKilled);
    t.Field("OnCutSceneStartEvents", &GameControllerScript::OnCutSceneStartEvents);
    t.Field("OnCutSceneEndEvents", &GameControllerScript::OnCutSceneEndEvents);
    t.Field("OnHeadShotEvents", &GameControllerScript::OnHeadShotEvents);
    t.Field("OnGamePauseEvents", &GameControllerScript::OnGamePauseEvents);
    t.Field("OnGameResumeEvents", &GameControllerScript::OnGameResumeEvents);
    t.Field("OnLevelFailEvents", &GameControllerScript::OnLevelFailEvents);
    t.Field("OnLevelFailDelayedEvents", &GameControllerScript::OnLevelFailDelayedEvents);
    t.Field("OnLevelCompleteEvents", &GameControllerScript::OnLevelCompleteEvents);
    t.Field("OnLevelCompleteDelayedEvents", &GameControllerScript::OnLevelCompleteDelayedEvents);
    t.Field("BonusLevelStartEvents", &GameControllerScript::BonusLevelStartEvents);
    t.Field("OnZombieDeathEvents", &GameControllerScript::OnZombieDeathEvents);
    t.Field("OnNextLevelEvents", &GameControllerScript::OnNextLevelEvents);
    t.Static("HeadShotCount", &GameControllerScript::HeadShotCount);
    t.Static("AdCounter", &GameControllerScript::AdCounter);
    t.Method("setTimeScale", &GameControllerScript::setTimeScale);
    t.Routine("EnableZombies", &GameControllerScript::EnableZombies);
    t.Method("SetZombieZount", &GameControllerScript::SetZombieZount);
    t.Method("OnCutSceneStart", &GameControllerScript::OnCutSceneStart);
    t.Method("OnCutScenesFinish", &GameControllerScript::OnCutScenesFinish);
    t.Method("OnPlayerDeath", &GameControllerScript::OnPlayerDeath);
    t.Method("OnLevelFail", &GameControllerScript::OnLevelFail);
    t.Method("OnLevelFailDelayed", &GameControllerScript::OnLevelFailDelayed);
    t.Method("OnZombieDeath", &GameControllerScript::OnZombieDeath);
    t.Method("LevelComplete", &GameControllerScript::LevelComplete);
    t.Method("LevelCompleteDelayedEvents", &GameControllerScript::LevelCompleteDelayedEvents);
    t.Method("OnClickPause", &GameControllerScript::OnClickPause);
    t.Method("OnClickResume", &GameControllerScript::OnClickResume);
    t.Method("OnClickRestart", &GameControllerScript::OnClickRestart);
    t.Method("OnClickNext", &GameControllerScript::OnClickNext);
    t.Method("OnClickMenu", &GameControllerScript::OnClickMenu);
    t.Method("OnHeadShot", &GameControllerScript::OnHeadShot);
    t.Method("OnClickWatchReward", &GameControllerScript::OnClickWatchReward);
    t.Method("OnRewardComplete", &GameControllerScript::OnRewardComplete);
    t.Method("ResetLevelCounter", &GameControllerScript::ResetLevelCounter);
    t.Method("OnClickDetector", &GameControllerScript::OnClickDetector);
}

namespace {

// Build indices handed to LoadScene, so they must follow the project's scene order.
constexpr int kMenuScene = 0;
constexpr int kCheckpointScene = 1;
constexpr int kBonusScene = 3;

// A stored ownership flag: 1 and 0 decide, any other value leaves what the scene set.
void ApplyOwnership(int stored, const std::function<void(bool)>& set) {
    if (stored == 1 || stored == 0) set(stored == 1);
}

int ActiveBuildIndex() {
    const Scene* active = SceneManager::GetActiveScene();
    // With no active scene the result is 0, the menu scene's index.
    return active ? active->buildIndex : 0;
}

}  // namespace

// ---------------------------------------------------------------- set-up

void GameControllerScript::Start() {
    HeadShotCount = 0;
    // The bonus level skips the guns. Elsewhere a slot that cannot be set up ends Start here,
    // before the clock, enemies and labels are touched.
    if (!BonusLevel && !SetUpGuns()) return;
    // Pausing and failing leave the time scale at 0, and OnClickRestart does not restore it, so a
    // reloaded level has to start its own clock.
    Time::SetTimeScale(1.0f);
    if (Testing) {
        // Written before SelectedLevel is read below, so the test values drive the rest of the
        // set-up.
        MainMenuControllerScript::GameEnviroment = TestEnviroment;
        MainMenuControllerScript::SelectedLevel = TestLevel;
    }
    int level = MainMenuControllerScript::SelectedLevel;
    // The level goes in by reference: the Streets branch replaces it with the stored one, and the
    // label below then shows that. A level of 0 is shown as 1.
    ChooseEnemies(level);
    if (!SetLabel(&UIController::LevelNumber, "LevelNumber", "Level: " + std::to_string(level + 1))) return;
    // Delayed because TotalEnemies gets its value from EnableZombies, which is started only after
    // this line.
    Invoke("SetZombieZount", 2.0f);
    // With StandingFPS the enemies come on in checkpoint waves and CheckpointLevelScoreScript sets
    // the target, which this coroutine could overwrite.
    if (!StandingFPS) StartCoroutine("EnableZombies");
    if (AdManager::Instance()) AdManager::InGameReward = true;
    BonusLevelStartEvents.Invoke();
}

bool GameControllerScript::SetUpGuns() {
    for (std::size_t i = 0; i < AvailableGuns.size(); ++i) {
        // Gun numbers start at 1 and slots at 0, so slot 0 reads the key of gun 1.
        const int gunId = static_cast<int>(i) + 1;
        GameObject* gun = Required(AvailableGuns[i], *this, "AvailableGuns[" + std::to_string(i) + "]");
        if (!gun) return false;
        auto* upgrades = gun->GetComponent<NumberedGunPart>();
        if (!upgrades) {
            Debug::LogError("GameControllerScript: gun '" + gun->name + "' has no setGunUpgrades");
            return false;
        }
        upgrades->TakeGunNumber(gunId);
        // A gun with nothing stored reads as 0 and is set to not owned.
        const int owned = PlayerPrefs::GetInt(ProgressKeys::Weapon(gunId), 0);
        // The two kinds of weapon keep their ownership in different places; a gun with neither
        // component stays as the scene set it.
        if (auto* shooter = gun->GetComponent<GunShooter>())
            ApplyOwnership(owned, [shooter](bool on) { shooter->isAvailable = on; });
        else if (auto* melee = gun->GetComponent<OwnableWeapon>())
            ApplyOwnership(owned, [melee](bool on) { melee->SetOwned(on); });
        // The button is dealt with once, in the pass for slot 5, so a shorter list does not reach
        // it.
        if (i != 5) continue;
        // The grenade button follows the key of gun 5, which slot 4 holds.
        UIController* ui = Required(UIC, *this, "UIC");
        GameObject* button = ui ? Required(ui->ThrowGrenadeBtn, *ui, "ThrowGrenadeBtn") : nullptr;
        if (!button) return false;
        const int grenades = PlayerPrefs::GetInt(ProgressKeys::Weapon(5), 0);
        if (grenades == 1 || grenades == 0) button->SetActive(grenades == 1);
    }
    return true;
}

void GameControllerScript::ChooseEnemies(int& level) {
    // The flags are tested in this order, so SoldierGame wins over Area51 and Area51 over Streets.
    // With none of them set nothing is drawn, and EnableZombies ends at once.
    if (SoldierGame) {
        Debug::Log("1");
        // Levels up to 8 give 8, levels 9 and 10 give themselves, and 11 or more gives 15.
        int n = level <= 8 ? 8 : level;
        if (n >= 11) n = 15;
        SelectEnemies(SoldierAvailable, n, true);
        for (const auto& soldier : EnemiesSelected)
            if (soldier) soldier->SetActive(true);
    } else if (Area51) {
        Debug::Log("1");
        // Three more than the level but at least 8: level 2 gives 8, level 7 gives 10.
        SelectEnemies(ZombiesAvailable, level + 3 <= 8 ? 8 : level + 3, true);
    } else if (Streets) {
        Debug::Log("2");
        // The number of completions stored for this environment picks the level, or 1 when nothing
        // is stored. Copying it to SelectedLevel keeps the static value in line with the label.
        level = PlayerPrefs::GetInt(ProgressKeys::EnvLevelCleared(MainMenuControllerScript::GameEnviroment), 1);
        MainMenuControllerScript::SelectedLevel = level;
        // Capped at 15; in the City a result of 1 becomes 2, so a first level there does not draw
        // from a base of one.
        int n = level < 15 ? level : 15;
        if (City && n <= 1) n += 1;
        SelectEnemies(ZombiesAvailable, n, false);
    } else {
        Debug::Log("3");
    }
}

void GameControllerScript::SelectEnemies(const std::vector<Ref<GameObject>>& candidates, int n, bool logCount) {
    // The upper bound is one and a half times n, rounded down: 15 gives the bounds 15 and 22, and
    // 1 gives 1 and 1.
    const int k = Random::Range(n, static_cast<int>(1.5f * static_cast<float>(n)));
    if (logCount) Debug::Log("EnemiesToActivate " + std::to_string(k));
    EnemiesSelected = RandomTools::PickRandom(candidates, k);
    // Kept apart from the list because a draw may come out empty; EnableZombies needs to know only
    // that one took place.
    enemiesChosen_ = true;
}

Routine GameControllerScript::EnableZombies() {
    if (!enemiesChosen_) co_return;
    TotalEnemies = static_cast<int>(EnemiesSelected.size());
    // The bonus level takes a fixed target in place of the number drawn.
    if (BonusLevel) TotalEnemies = 200;
    // The loop is suspended between enemies, so it walks a copy that a change to EnemiesSelected
    // cannot disturb.
    const std::vector<Ref<GameObject>> chosen = EnemiesSelected;
    for (const auto& enemy : chosen) {
        // An enemy may be destroyed while the loop waits, so each reference is tested just before
        // use.
        if (!enemy) {
            Debug::LogError("GameControllerScript: a chosen enemy no longer exists");
            continue;
        }
        Debug::Log("Zombie Got Activated");
        enemy->SetActive(true);
        // The bonus level spaces its enemies by ZombieWaitTime; other levels switch on one per
        // frame, which spreads the work.
        if (BonusLevel) co_await WaitForSeconds{ZombieWaitTime};
        else co_await NextFrame{};
    }
}

// ---------------------------------------------------------------- counting

bool GameControllerScript::SetLabel(Ref<Text> UIController::*label, const char* labelName, const std::string& text) {
    // The label comes as a pointer to member, so one helper serves different labels. False means
    // that the UI or the label is unset, and Start and OnHeadShot stop on it.
    UIController* ui = Required(UIC, *this, "UIC");
    Text* target = ui ? Required(ui->*label, *ui, labelName) : nullptr;
    if (target) target->text = text;
    return target != nullptr;
}

void GameControllerScript::SetZombieZount() {
    SetLabel(&UIController::ZombieCount, "ZombieCount",
             "Enemies: " + std::to_string(EnemiesKilled) + " / " + std::to_string(TotalEnemies));
}

void GameControllerScript::OnZombieDeath() {
    ++EnemiesKilled;
    OnZombieDeathEvents.Invoke();
    SetZombieZount();
    // The flag keeps further kills during the 2 s delay from scheduling a second completion. The
    // bonus level is left out because BonusTimer ends it.
    if (EnemiesKilled >= TotalEnemies && !BonusLevel && !completionDue_) {
        completionDue_ = true;
        Invoke("LevelComplete", 2.0f);
    }
}

void GameControllerScript::OnHeadShot() {
    Debug::Log("OnHeadShot");
    // Counted before the UI is looked up, so an unset UIC does not lose the headshot.
    ++HeadShotCount;
    UIController* ui = Required(UIC, *this, "UIC");
    if (!ui) return;
    ui->ShowHeadShot();
    if (!SetLabel(&UIController::TotalHeadShots, "TotalHeadShots", std::to_string(HeadShotCount))) return;
    OnHeadShotEvents.Invoke();
}

// ---------------------------------------------------------------- completion and failure

void GameControllerScript::LevelComplete() {
    // Set here as well, since BonusTimer and the development key call this directly; a kill that
    // follows then schedules no second completion.
    completionDue_ = true;
    // EndScreenResult compares this count to recognise a new completion, so it has to rise before
    // the events below can show the end screen.
    ++completions_;
    // Only the checkpoint scene's sections move the checkpoint campaign on: a street level
    // raising it would overwrite the stored section (the menu resets the index to 0) and send
    // the next checkpoint run back to section 2.
    if (StandingFPS && !BonusLevel) {
        ++CheckpointProgress::LevelToRestartFrom;
        // The static index and its stored copy move together and are saved before the route and
        // the events run: finishing a first section takes both from 0 to 1.
        PlayerPrefs::SetInt(Constants::LevelToRestartFrom, CheckpointProgress::LevelToRestartFrom);
        PlayerPrefs::Save();
        // The route moves on with the section, however the section ended.
        if (auto* mover = FindObjectOfType<LevelCompletionReceiver>()) mover->OnLevelCompleted();
    }
    // Every completion counts, whichever level was played; made durable by the next flush.
    const std::string cleared = ProgressKeys::EnvLevelCleared(MainMenuControllerScript::GameEnviroment);
    // The Streets branch of ChooseEnemies reads this count as its level, so a stored 3 becoming 4
    // also moves that campaign on.
    PlayerPrefs::SetInt(cleared, PlayerPrefs::GetInt(cleared, 0) + 1);
    OnLevelCompleteEvents.Invoke();
    Invoke("LevelCompleteDelayedEvents", 1.0f);
    RequestInterstitial();
}

void GameControllerScript::LevelCompleteDelayedEvents() { OnLevelCompleteDelayedEvents.Invoke(); }

// First step of the failure chain: OnLevelFail comes 1.5 s after the death and OnLevelFailDelayed
// 1 s later, 2.5 s in all.
void GameControllerScript::OnPlayerDeath() { Invoke("OnLevelFail", 1.5f); }

void GameControllerScript::OnLevelFail() {
    OnLevelFailEvents.Invoke();
    Invoke("OnLevelFailDelayed", 1.0f);
    RequestInterstitial();
}

void GameControllerScript::OnLevelFailDelayed() {
    OnLevelFailDelayedEvents.Invoke();
    // Stopped only at the end of the chain, because a time scale of 0 would hold back the delayed
    // calls that lead here.
    Time::SetTimeScale(0.0f);
}

// ---------------------------------------------------------------- buttons

void GameControllerScript::setTimeScale(float t) { Time::SetTimeScale(t); }
void GameControllerScript::OnCutSceneStart() { OnCutSceneStartEvents.Invoke(); }
void GameControllerScript::OnCutScenesFinish() { OnCutSceneEndEvents.Invoke(); }

void GameControllerScript::OnClickPause() {
    OnGamePauseEvents.Invoke();
    Time::SetTimeScale(0.0f);
    RequestInterstitial();
}

void GameControllerScript::OnClickResume() {
    OnGameResumeEvents.Invoke();
    Time::SetTimeScale(1.0f);
}

void GameControllerScript::OnClickRestart() {
    // The panel goes up before the load is requested; if it is unset, the restart is given up.
    if (!ShowLoadingPanel()) return;
    SceneManager::LoadScene(ActiveBuildIndex());
    ExtraInterstitialGate();
    RequestInterstitial();
}

void GameControllerScript::OnClickNext() {
    // The value is static, so Start reads the raised number after a reload. The bonus level is an
    // extra between sections and does not count.
    if (!BonusLevel) ++MainMenuControllerScript::SelectedLevel;
    if (StandingFPS && !BonusLevel) {
        // The restart index already counts the section just completed: every fifth one leads
        // to the bonus level.
        const int completed = CheckpointProgress::LevelToRestartFrom;
        // Indices 5, 10 and 15 lead to the bonus level, while 4 or 6 carry on here. Zero needs its
        // own test because 0 % 5 is also 0.
        if (completed > 0 && completed % 5 == 0) {
            if (!ShowLoadingPanel()) return;
            SceneManager::LoadScene(kBonusScene);
        } else {
            // The next section runs in the same scene, where Start does not run again, so the
            // clock is restored here.
            Time::SetTimeScale(1.0f);
            BeginNewTarget();
            OnNextLevelEvents.Invoke();
        }
    } else {
        if (!ShowLoadingPanel()) return;
        // The bonus level returns to the checkpoint scene; the other levels load their own scene
        // again with the raised SelectedLevel.
        SceneManager::LoadScene(BonusLevel ? kCheckpointScene : ActiveBuildIndex());
    }
    ExtraInterstitialGate();
}

void GameControllerScript::OnClickMenu() {
    Debug::Log("OnClickMenu");
    if (!ShowLoadingPanel()) return;
    SceneManager::LoadScene(kMenuScene);
    RequestInterstitial();
}

void GameControllerScript::OnClickWatchReward() {
    Debug::Log("*************** OnClickWatchReward");
    AdManager* ads = AdManager::Instance();
    // Without an ad manager the click has no effect and the reward flag keeps its value.
    if (!ads) return;
    AdManager::InGameReward = true;
    ads->ShowAdmobRewardVideo();
}

void GameControllerScript::OnRewardComplete() {
    Debug::Log("********** OnRewardComplete");
    // The reward is a fresh try: it takes the same path as the restart button, loading panel
    // included.
    OnClickRestart();
}

// Clears only the index in memory; the stored copy stays until LevelComplete next writes it.
void GameControllerScript::ResetLevelCounter() { CheckpointProgress::LevelToRestartFrom = 0; }

void GameControllerScript::OnClickDetector() { Debug::Log("OnClickDetector"); }

void GameControllerScript::Update() {
    // The development keys: always in headless runs, in a window only with --dev (Space jumps).
    if (!Input::State().devKeys()) return;
    // Completes at once, without the kill target or the 2 s delay of OnZombieDeath.
    if (Input::GetKeyDown(KeyCode::C)) LevelComplete();
    if (Input::GetKeyDown(KeyCode::Space)) OnClickNext();
}

// ---------------------------------------------------------------- helpers

bool GameControllerScript::ShowLoadingPanel() {
    UIController* ui = Required(UIC, *this, "UIC");
    GameObject* panel = ui ? Required(ui->LoadingPanel, *ui, "LoadingPanel") : nullptr;
    if (panel) panel->SetActive(true);
    // The button methods return on false, so no scene is loaded without its loading panel.
    return panel != nullptr;
}

void GameControllerScript::RequestInterstitial() {
    // With no ad manager the request is dropped and the caller carries on.
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial();
}

// The extra interstitial of the first restart or next of the run.
void GameControllerScript::ExtraInterstitialGate() {
    // The first call finds 0, makes the request and raises the counter to 1; later calls find an
    // odd number and return.
    if (AdCounter % 2 != 0) return;
    RequestInterstitial();
    ++AdCounter;
}

}  // namespace uf
