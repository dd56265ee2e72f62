// A level from set-up to completion or failure, in the scene files of tests/scenes/level.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/weapons/WeaponMelee.h"
#include "game/weapons/setGunUpgrades.h"
#include "kits/fps/FPSPlayerController.h"
#include "kits/fps/GunShooter.h"
#include "tests/game/level/LevelFixture.h"

namespace uf {
namespace {

// Plays whole levels by calling the controller's kill, damage and pause entry points directly,
// then reads the outcome from HUD labels, log lines and stored values. Stored progress, the menu's
// statics and test flags must be set before the first frame after loading, because that frame is
// the set-up which reads them. Play runs that frame itself and clears the log just before it.
// Sixty frames make one second of game time, so checking one frame early and again on the frame
// pins each delay exactly.
class LevelFlowTest : public LevelFixture {};

TEST_F(LevelFlowTest, GunSlotsAreNumberedAndFollowTheStoredOwnership) {
    PlayerPrefs::SetInt("Weapon1", 1);
    PlayerPrefs::SetInt("Weapon2", 0);
    PlayerPrefs::SetInt("Weapon3", 2);  // neither yes nor no: the scene's value stays
    PlayerPrefs::SetInt("Weapon5", 0);
    LoadScene("level/streets.json", 2);
    // Both guns are switched off by hand before the set-up. Gun1's stored 1 must switch it back
    // on, while Gun3's stored 2 must leave the false given here.
    Find<GunShooter>("/Guns/Gun1")->isAvailable = false;
    Find<GunShooter>("/Guns/Gun3")->isAvailable = false;
    Frames(1);
    const std::vector<bool> expected{true, false, false, false};  // Weapon4 absent counts as 0
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(Find<GunShooter>("/Guns/Gun" + std::to_string(i))->isAvailable, expected[i - 1]) << i;
    }
    // The fifth slot carries a WeaponMelee instead of a GunShooter, so the loop above stops at 4
    // and this slot is checked by itself.
    EXPECT_FALSE(Find<WeaponMelee>("/Guns/Gun5")->isAvailable);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(Find<setGunUpgrades>("/Guns/Gun" + std::to_string(i))->GunID, i);
}

TEST_F(LevelFlowTest, TheGrenadeButtonFollowsGunFiveWhenThereAreSixSlots) {
    // A stored 7 shows the button just as 1 does, unlike the gun slots, where a value other than 0
    // or 1 changes nothing.
    for (const auto& [stored, shown] : std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {7, true}}) {
        PlayerPrefs::SetInt("Weapon5", stored);
        LoadScene("level/streets.json", 2);
        Frames(1);
        EXPECT_EQ(Object("/HUD/ThrowGrenadeBtn")->activeSelf(), shown) << stored;
    }
    // An environment without guns never touches it.
    PlayerPrefs::SetInt("Weapon5", 1);
    LoadScene("level/area51.json", 2);
    // The button is hidden although the stored 1 would show it, so finding it still hidden after
    // the set-up proves it was left alone.
    Object("/HUD/ThrowGrenadeBtn")->SetActive(false);
    Frames(1);
    EXPECT_FALSE(Object("/HUD/ThrowGrenadeBtn")->activeSelf());
}

TEST_F(LevelFlowTest, AStreetsLevelFollowsTheStoredClearedCountNotTheMenu) {
    // The menu's 9 is a decoy. The stored 3 replaces it as the zero-based level, and the label
    // shows 3 + 1 = 4.
    MainMenuControllerScript::SelectedLevel = 9;
    PlayerPrefs::SetInt("Env0LevelCleared", 3);
    Play("level/streets.json", 2);
    EXPECT_EQ(TextOf("/HUD/LevelNumber"), "Level: 4");
    EXPECT_EQ(MainMenuControllerScript::SelectedLevel, 3);
    EXPECT_EQ(Gc()->TotalEnemies, 3);  // n = 3 draws 3 .. 3
    EXPECT_EQ(TextOf("/HUD/ZombieCount"), "");
    // Play has already run the set-up frame, so the label stays empty for 119 more frames and is
    // filled on the 120th, two seconds after the set-up.
    Frames(119);
    EXPECT_EQ(TextOf("/HUD/ZombieCount"), "");
    Frames(1);
    EXPECT_EQ(TextOf("/HUD/ZombieCount"), "Enemies: 0 / 3");
}

TEST_F(LevelFlowTest, ASoldierLevelSwitchesItsSoldiersOnAtOnce) {
    MainMenuControllerScript::SelectedLevel = 10;
    Play("level/soldiers.json", 2);
    const auto& chosen = Gc()->EnemiesSelected;
    ASSERT_GE(chosen.size(), 10u);
    ASSERT_LE(chosen.size(), 14u);
    for (const auto& soldier : chosen) EXPECT_TRUE(soldier->activeSelf());
    // Play cleared the log just before the set-up, so index 1 is the second line the set-up wrote.
    EXPECT_EQ(LogTexts()[1], "EnemiesToActivate " + std::to_string(chosen.size()));
    EXPECT_EQ(TextOf("/HUD/LevelNumber"), "Level: 11");
}

TEST_F(LevelFlowTest, TheTestingFlagOverridesTheMenusChoice) {
    LoadScene("level/area51.json", 2);
    Gc()->Testing = true;
    Gc()->TestEnviroment = 2;
    Gc()->TestLevel = 6;
    Frames(1);
    EXPECT_EQ(MainMenuControllerScript::GameEnviroment, 2);
    EXPECT_EQ(MainMenuControllerScript::SelectedLevel, 6);
    EXPECT_EQ(TextOf("/HUD/LevelNumber"), "Level: 7");
}

TEST_F(LevelFlowTest, TheLastKillCompletesTwoSecondsLaterAndStoresTheProgress) {
    OpenPrefsFile(R"({"format": 1, "int": {"Env0LevelCleared": 3}})");
    Play("level/streets.json", 2);
    // The stored 3 gives three enemies. Two kills leave the level open and show 2 x 50 = 100 in
    // the cash label.
    Kill(2);
    EXPECT_EQ(TextOf("/HUD/ZombieCount"), "Enemies: 2 / 3");
    EXPECT_EQ(TextOf("/HUD/Cash/Label"), "+$100");
    Kill(1);
    Frames(119);
    EXPECT_EQ(CountLog("Level complete"), 0);
    Frames(1);
    EXPECT_EQ(CountLog("Level complete"), 1);
    // With the ad fill at zero each request writes one line, so one line here means one request on
    // completion.
    EXPECT_EQ(Interstitials(), 1);
    EXPECT_EQ(MoveBetweenPointsHelperScript::LevelToRestartFrom, 0) << "a street level is no checkpoint section";
    EXPECT_EQ(PlayerPrefs::GetInt("Env0LevelCleared"), 4);
    EXPECT_FALSE(Saved()["int"].contains("LevelToRestartFrom"));
    EXPECT_EQ(Saved()["int"]["Env0LevelCleared"], 3) << "the count waits for the next flush";
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // The end screen has its own delay of 60 frames, counted from the completion and not from the
    // last kill.
    Frames(59);
    EXPECT_FALSE(Object("/LevelComplete")->activeSelf());
    Frames(1);
    EXPECT_EQ(CountLog("Level complete delayed"), 1);
    EXPECT_TRUE(Object("/LevelComplete")->activeSelf());
    Frames(1);  // the end screen starts
    EXPECT_EQ(TextOf("/LevelComplete/Kills"), "3");
    EXPECT_EQ(TextOf("/LevelComplete/Coins"), "150");
    EXPECT_EQ(Saved()["int"]["Coins"], 150);
    EXPECT_EQ(Saved()["int"]["Env0LevelCleared"], 4) << "made durable by the coins' flush";
}

TEST_F(LevelFlowTest, KillsAfterTheTargetDoNotCompleteTheSameLevelAgain) {
    PlayerPrefs::SetInt("Env0LevelCleared", 2);
    Play("level/streets.json", 2);
    Kill(2);
    Seconds(1);
    // This kill falls inside the two-second wait and the next one comes a second after the
    // completion. Neither may start another, so the stored count goes from 2 to 3 and no further.
    Kill(1);  // a turret or a soldier that was not counted
    Seconds(2);
    Kill(1);
    Seconds(5);
    // By now the log also holds "Level complete delayed", which this count leaves out.
    EXPECT_EQ(CountLog("Level complete"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Env0LevelCleared"), 3);
}

TEST_F(LevelFlowTest, TheDevelopmentKeysCompleteAndGoOnEvenAfterCompletion) {
    PlayerPrefs::SetInt("Env0LevelCleared", 2);
    Play("level/streets.json", 2);
    bool pressC = false;
    engine.onInput = [&] { Input::State().SetKey(KeyCode::C, pressC); };
    pressC = true;
    Frames(1);
    // The key must be seen up for a frame before it can count as pressed again. After the second
    // press it stays down, and the count of 2 three seconds later shows that holding it does not
    // repeat the completion.
    pressC = false;
    Frames(1);
    EXPECT_EQ(CountLog("Level complete"), 1);
    pressC = true;  // a direct call is not guarded
    Frames(1);
    EXPECT_EQ(CountLog("Level complete"), 2);
    Kill(2);
    Seconds(3);
    EXPECT_EQ(CountLog("Level complete"), 2) << "the level is complete: kills add nothing";
    // The reference turns false once its object is destroyed, which tells a reloaded scene from
    // one that merely kept the same build index.
    const Ref<GameControllerScript> before = Gc();
    engine.onInput = [] { Input::State().SetKey(KeyCode::Space, true); };
    Frames(1);
    engine.onInput = nullptr;
    EXPECT_EQ(MainMenuControllerScript::SelectedLevel, 3);
    EXPECT_FALSE(before) << "next loads the environment scene again";
    EXPECT_EQ(ActiveScene(), 2);
}

TEST_F(LevelFlowTest, ACountOfZeroSelectsNobodyAndNeverCompletes) {
    PlayerPrefs::SetInt("Env0LevelCleared", 0);
    Play("level/streets.json", 2);
    // Ten seconds is far beyond the two-second wait, so a completion triggered by 0 of 0 would
    // have reached the log.
    Seconds(10);
    EXPECT_EQ(Gc()->TotalEnemies, 0);
    EXPECT_EQ(TextOf("/HUD/ZombieCount"), "Enemies: 0 / 0");
    EXPECT_EQ(TextOf("/HUD/LevelNumber"), "Level: 1");
    EXPECT_EQ(CountLog("Level complete"), 0);
}

TEST_F(LevelFlowTest, DeathFailsTheLevelAndFreezesItASecondLater) {
    Play("level/area51.json", 2);
    Find<FPSPlayerController>("/Player")->ApplyDamage(150);
    // Failure is reported 90 frames, or 1.5 seconds, after the fatal damage. The freeze follows 60
    // frames later, and until then time runs at full speed.
    Frames(89);
    EXPECT_EQ(CountLog("Level failed"), 0);
    Frames(1);
    EXPECT_EQ(CountLog("Level failed"), 1);
    EXPECT_EQ(Interstitials(), 1);
    Frames(59);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Frames(1);
    EXPECT_EQ(CountLog("Level failed delayed"), 1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(LevelFlowTest, APauseHoldsAPendingFailureUntilResumed) {
    Play("level/area51.json", 2);
    Find<FPSPlayerController>("/Player")->ApplyDamage(100);
    // Sixty of the 90 frames pass before the pause. The five paused seconds use up none of the
    // rest, so exactly 30 remain after resuming.
    Seconds(1);
    Gc()->OnClickPause();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(CountLog("Paused"), 1);
    EXPECT_EQ(Interstitials(), 1);
    Seconds(5);
    EXPECT_EQ(CountLog("Level failed"), 0);
    Gc()->OnClickResume();
    EXPECT_EQ(CountLog("Resumed"), 1);
    Frames(29);
    EXPECT_EQ(CountLog("Level failed"), 0);
    Frames(1);
    EXPECT_EQ(CountLog("Level failed"), 1);
}

TEST_F(LevelFlowTest, HeadshotsRestartThePopupAndCountUntilTheNextSetUp) {
    Play("level/area51.json", 2);
    Debug::Clear();
    Gc()->OnHeadShot();
    Gc()->OnHeadShot();
    EXPECT_EQ(CountLog("OnHeadShot"), 2);
    EXPECT_EQ(CountLog("Headshot popup shown"), 2);
    EXPECT_EQ(CountLog("Headshot"), 2);
    EXPECT_EQ(TextOf("/HUD/TotalHeadShots"), "2");
    EXPECT_EQ(GameControllerScript::HeadShotCount, 2);
    EXPECT_EQ(Gc()->EnemiesKilled, 0) << "a headshot is not a kill";
    // The count is static and outlives the scene's objects, so it is the set-up after the restart
    // that must bring it back to 0.
    Gc()->OnClickRestart();
    Frames(2);
    EXPECT_EQ(GameControllerScript::HeadShotCount, 0);
}

}  // namespace
}  // namespace uf
