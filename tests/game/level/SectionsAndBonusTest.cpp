// The checkpoint scene's section targets, the bonus level's countdown and the end screen's pay.
#include <gtest/gtest.h>

#include "game/level/BonusTimer.h"
#include "game/level/CashCollectedScript.h"
#include "tests/game/level/LevelFixture.h"

namespace uf {
namespace {

// Follows the enemy target and the pay through checkpoint sections, ordinary levels and the bonus
// countdown. Switching a section on sets the target, kills or the countdown complete the level,
// and the end screen then turns the result into coins at fifty each. An ordinary level pays for
// its target, the bonus level for the kills made. Waits of three seconds after the last kill cover
// the two seconds to completion and the one second until the end screen.
class SectionsAndBonusTest : public LevelFixture {};

TEST_F(SectionsAndBonusTest, ASectionCountsItsSwitchedOnChildrenHalfASecondAfterItComesOn) {
    Play("level/checkpoint.json", 1);
    // The 4 is there to be discarded: the section's start resets the target to 0, and the count
    // made 30 frames later sets it to 3.
    Gc()->TotalEnemies = 4;  // as soldiers and turrets raise it when they start
    Object("/Section1")->SetActive(true);
    Frames(1);  // the section starts
    EXPECT_EQ(Gc()->TotalEnemies, 0);
    Frames(29);
    EXPECT_EQ(Gc()->TotalEnemies, 0);
    Frames(1);
    EXPECT_EQ(Gc()->TotalEnemies, 3) << "two children are off, a grandchild does not count";
    EXPECT_EQ(TextOf("/HUD/ZombieCount"), "Enemies: 0 / 3");
    EXPECT_EQ(TextOf("/HUD/LevelNumber"), "Level: 1");
}

TEST_F(SectionsAndBonusTest, EachSectionCompletesOnceAndTheNextSectionCanCompleteAgain) {
    Play("level/checkpoint.json", 1);
    Object("/Section1")->SetActive(true);
    Seconds(1);
    // One kill more than the section's three enemies, and still a single completion.
    Kill(4);
    Seconds(3);
    EXPECT_EQ(CountLog("Level complete"), 1);
    EXPECT_EQ(MoveBetweenPointsHelperScript::LevelToRestartFrom, 1);
    Gc()->OnClickNext();  // (1 + 1) mod 5 != 0: the next section of this scene
    Seconds(1);
    EXPECT_EQ(TextOf("/HUD/LevelNumber"), "Level: 2");
    EXPECT_EQ(TextOf("/HUD/ZombieCount"), "Enemies: 0 / 2");
    Kill(2);
    Seconds(3);
    EXPECT_EQ(CountLog("Level complete"), 2);
    EXPECT_EQ(MoveBetweenPointsHelperScript::LevelToRestartFrom, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Env0LevelCleared"), 2);
}

TEST_F(SectionsAndBonusTest, TheCashPopupGrowsByFiftyPerKill) {
    Play("level/area51.json", 2);
    EXPECT_EQ(TextOf("/HUD/Cash/Label"), "+0");
    Kill(1);
    EXPECT_EQ(TextOf("/HUD/Cash/Label"), "+$50");
    Kill(2);
    EXPECT_EQ(TextOf("/HUD/Cash/Label"), "+$150");
    auto* cash = Find<CashCollectedScript>("/HUD/Cash");
    // A reset puts the count at 1 and not 0, so the label goes back to the amount for one kill.
    cash->ResetCashCount();
    EXPECT_EQ(TextOf("/HUD/Cash/Label"), "+$50");
    EXPECT_EQ(cash->Count, 1);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Object("/HUD/Cash")->transform()->localScale().x, 1.0f) << "the punch ends at the unit scale";
}

TEST_F(SectionsAndBonusTest, TheEndScreenPaysFiftyPerEnemyOfTheTarget) {
    Play("level/area51.json", 2);
    Gc()->TotalEnemies = 12;
    // Target and kills differ on purpose: 12 x 50 = 600 is paid, where the kills would give 250.
    // The kills label shows the target too.
    Gc()->EnemiesKilled = 5;
    Gc()->LevelComplete();
    // The screen comes on after one second and fills its labels when it starts, so the wait is
    // slightly longer.
    Seconds(1.1);
    EXPECT_EQ(TextOf("/LevelComplete/Coins"), "600");
    EXPECT_EQ(TextOf("/LevelComplete/Kills"), "12");
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 600);
}

TEST_F(SectionsAndBonusTest, EverySectionOfTheCheckpointScenePaysOnItsOwnEndScreen) {
    Play("level/checkpoint.json", 1);
    Object("/Section1")->SetActive(true);
    Seconds(1);
    Kill(3);
    Seconds(3);
    EXPECT_EQ(TextOf("/LevelComplete/Coins"), "150");
    Object("/LevelComplete")->SetActive(false);
    Object("/LevelComplete")->SetActive(true);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 150) << "showing the same result again pays nothing";
    // The screen is hidden before moving on, so the next completion has to show it anew with that
    // section's figures. Its 2 x 50 = 100 brings the coins to 250.
    Object("/LevelComplete")->SetActive(false);
    Gc()->OnClickNext();
    Seconds(1);
    Kill(2);
    Seconds(3);
    EXPECT_EQ(TextOf("/LevelComplete/Coins"), "100") << "the second section's own figures";
    EXPECT_EQ(TextOf("/LevelComplete/Kills"), "2");
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 250);
}

TEST_F(SectionsAndBonusTest, TheBonusLevelCountsDownAndPaysFiftyPerKill) {
    OpenPrefsFile(R"({"format": 1, "int": {"Coins": 20}})");
    Play("level/bonus.json", 3);
    EXPECT_EQ(TextOf("/Timer"), "3s");
    EXPECT_EQ(Gc()->TotalEnemies, 200);
    EXPECT_EQ(CountLog("Zombie Got Activated"), 1);
    Kill(37);
    EXPECT_EQ(TextOf("/KillPopup"), "+37");
    for (const char* shown : {"2s", "1s"}) {
        // Each step takes 60 frames from the set-up frame, and the text must not change one frame
        // early.
        Frames(59);
        EXPECT_NE(TextOf("/Timer"), shown);
        Frames(1);
        EXPECT_EQ(TextOf("/Timer"), shown);
        EXPECT_EQ(CountLog("Level complete"), 0) << "kills never complete the bonus level";
    }
    Frames(60);
    EXPECT_EQ(TextOf("/Timer"), "0s");
    EXPECT_EQ(CountLog("Level complete"), 1);
    // One activation comes with the set-up and one with each of the three countdown steps, the
    // last included: 1 + 3 = 4.
    EXPECT_EQ(CountLog("Zombie Got Activated"), 4);
    EXPECT_EQ(MoveBetweenPointsHelperScript::LevelToRestartFrom, 0) << "no restart index in the bonus level";
    EXPECT_EQ(PlayerPrefs::GetInt("Env0LevelCleared"), 1);
    Seconds(1.1);
    EXPECT_EQ(TextOf("/LevelComplete/Kills"), "37");
    // Pay follows the 37 kills and not the target of 200: 37 x 50 = 1850, which with the 20 coins
    // already stored makes 1870.
    EXPECT_EQ(TextOf("/LevelComplete/Coins"), "1850");
    EXPECT_EQ(Saved()["int"]["Coins"], 1870);
    Seconds(5);
    EXPECT_EQ(CountLog("Level complete"), 1) << "the countdown completes once";
}

TEST_F(SectionsAndBonusTest, ABonusCountdownFromZeroCompletesDuringTheSetUp) {
    LoadScene("level/bonus.json", 3);
    // The time is changed between loading and the first frame, so the countdown already starts at
    // 0. Play would have run that frame too soon.
    Find<BonusTimer>("/Timer")->TimeRemaining = 0;
    Debug::Clear();
    Frames(1);
    EXPECT_EQ(CountLog("Level complete"), 1);
    EXPECT_EQ(TextOf("/Timer"), "0s");
}

TEST_F(SectionsAndBonusTest, ThePausedBonusCountdownWaits) {
    Play("level/bonus.json", 3);
    Gc()->OnClickPause();
    Seconds(10);
    EXPECT_EQ(TextOf("/Timer"), "3s");
    Gc()->OnClickResume();
    // The full three seconds are still needed after resuming, as the ten paused ones took nothing
    // off the countdown.
    Seconds(3);
    EXPECT_EQ(CountLog("Level complete"), 1);
}

}  // namespace
}  // namespace uf
