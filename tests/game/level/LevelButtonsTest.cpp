// Restart, next and menu in the three kinds of level scene, with the interstitials they ask for.
#include <gtest/gtest.h>

#include "tests/game/level/LevelFixture.h"

namespace uf {
namespace {

// The fixture sets the ad fill to zero, so each interstitial request leaves one log line, and
// counting those lines counts the requests.
class LevelButtonsTest : public LevelFixture {
protected:
    // Presses a button of the level screens and lets the frame end (and any scene load happen).
    int Press(void (GameControllerScript::*button)()) {
        // The log keeps growing across presses, so the result is the difference over this press,
        // including whatever the following frame asks for. Gc() is looked up anew each time
        // because a scene load replaces the controller.
        const int before = Interstitials();
        (Gc()->*button)();
        Frames(1);
        return Interstitials() - before;
    }
};

// The first restart asks for its usual interstitial and the extra one, 2 in all, and raises
// AdCounter to 1. With the counter raised, a later restart asks for 1 and a later next for none,
// and the counter stays at 1.
TEST_F(LevelButtonsTest, OnlyTheFirstRestartOrNextOfTheRunAsksForAnExtraInterstitial) {
    Play("level/area51.json", 2);
    EXPECT_EQ(Press(&GameControllerScript::OnClickRestart), 2);
    EXPECT_EQ(ActiveScene(), 2);
    EXPECT_EQ(GameControllerScript::AdCounter, 1);
    EXPECT_EQ(Press(&GameControllerScript::OnClickRestart), 1);
    EXPECT_EQ(Press(&GameControllerScript::OnClickNext), 0);
    EXPECT_EQ(Press(&GameControllerScript::OnClickRestart), 1);
    EXPECT_EQ(GameControllerScript::AdCounter, 1);
}

TEST_F(LevelButtonsTest, TheFirstNextOfTheRunAsksForOneInterstitialAndRaisesTheLevel) {
    MainMenuControllerScript::SelectedLevel = 4;
    Play("level/area51.json", 2);
    EXPECT_EQ(Press(&GameControllerScript::OnClickNext), 1);
    EXPECT_EQ(MainMenuControllerScript::SelectedLevel, 5);
    // The load happens within the frame that Press runs, but the new scene's set-up only fills the
    // label in the frame after it.
    EXPECT_EQ(TextOf("/HUD/LevelNumber"), "") << "the scene was loaded again";
    Frames(1);
    EXPECT_EQ(TextOf("/HUD/LevelNumber"), "Level: 6");
    EXPECT_EQ(Press(&GameControllerScript::OnClickNext), 0);
}

TEST_F(LevelButtonsTest, WithoutAnAdObjectTheButtonsStillWork) {
    // Without the menu scene the ad object never wakes, so there is nothing to pass a request on
    // to. The counter, the scene load and the log line must still work.
    Play("level/area51.json", 2, /*fromMenu*/ false);
    EXPECT_EQ(Press(&GameControllerScript::OnClickRestart), 0);
    EXPECT_EQ(GameControllerScript::AdCounter, 1);
    EXPECT_EQ(ActiveScene(), 2);
    Gc()->OnClickWatchReward();
    EXPECT_EQ(CountLog("*************** OnClickWatchReward"), 1);
    EXPECT_FALSE(AdManager::InGameReward);
}

TEST_F(LevelButtonsTest, MenuLoadsTheMenuWithAnInterstitial) {
    Play("level/area51.json", 2);
    EXPECT_EQ(Press(&GameControllerScript::OnClickMenu), 1);
    EXPECT_EQ(CountLog("OnClickMenu"), 1);
    EXPECT_EQ(ActiveScene(), 0);
}

TEST_F(LevelButtonsTest, NextInTheCheckpointSceneGoesToTheBonusSceneAfterEveryFifthSection) {
    // Multiples of five lead to the bonus scene, with 0 as the exception: it divides by five but
    // stays in the checkpoint scene.
    for (const auto& [restartIndex, bonus] :
         std::vector<std::pair<int, bool>>{{5, true}, {10, true}, {4, false}, {6, false}, {0, false}}) {
        MoveBetweenPointsHelperScript::LevelToRestartFrom = restartIndex;
        // Set again in each pass, because the press in the pass before has raised it to 1.
        MainMenuControllerScript::SelectedLevel = 0;
        Play("level/checkpoint.json", 1);
        // A changed time scale shows that going on to the next section puts it back to 1.
        Gc()->setTimeScale(0.5f);
        Press(&GameControllerScript::OnClickNext);
        EXPECT_EQ(MainMenuControllerScript::SelectedLevel, 1);
        EXPECT_EQ(ActiveScene(), bonus ? 3 : 1) << restartIndex;
        if (!bonus) {
            EXPECT_EQ(CountLog("Next section"), 1);
            EXPECT_TRUE(Object("/Section2")->activeSelf());
            EXPECT_EQ(Time::timeScale(), 1.0f);
        }
    }
}

// Unlike next in the other scenes, this one leaves SelectedLevel alone: it was already raised on
// the way into the bonus scene.
TEST_F(LevelButtonsTest, NextInTheBonusSceneReturnsToTheCheckpointSceneAtTheSameLevel) {
    MainMenuControllerScript::SelectedLevel = 7;
    Play("level/bonus.json", 3);
    Press(&GameControllerScript::OnClickNext);
    EXPECT_EQ(MainMenuControllerScript::SelectedLevel, 7);
    EXPECT_EQ(ActiveScene(), 1);
}

TEST_F(LevelButtonsTest, TheInLevelRewardRequestsAVideoPaysNothingAndRestarts) {
    // Replaces the fixture's zero fill, and has to come before Play so that the ads requested
    // during loading are filled.
    AdService::SetFillOverride(1.0);
    Play("level/area51.json", 2);
    EXPECT_TRUE(AdManager::InGameReward);
    Seconds(1);  // the network has loaded
    // The flag is already true after the set-up, so it is cleared to prove that the button sets
    // it.
    AdManager::InGameReward = false;
    Gc()->OnClickWatchReward();
    EXPECT_TRUE(AdManager::InGameReward);
    Frames(1);
    EXPECT_EQ(AdService::ShowingAd(), AdKind::RewardedVideo);
    EXPECT_EQ(CountLog("[AdService] Rewarded video shown"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 0);

    // The Ref turns false when its object is destroyed, which shows that the scene was really
    // loaded again; the scene index alone would be 2 either way.
    const Ref<GameControllerScript> before = Gc();
    Gc()->OnRewardComplete();
    EXPECT_EQ(CountLog("********** OnRewardComplete"), 1);
    Frames(1);
    EXPECT_FALSE(before);
    EXPECT_EQ(ActiveScene(), 2);
}

TEST_F(LevelButtonsTest, ResetLevelCounterAndTheDetectorTouchOnlyMemoryAndTheLog) {
    Play("level/checkpoint.json", 1);
    MoveBetweenPointsHelperScript::LevelToRestartFrom = 6;
    // Memory and prefs start with the same 6, so the checks below can tell that only the value in
    // memory goes to 0.
    PlayerPrefs::SetInt("LevelToRestartFrom", 6);
    Gc()->ResetLevelCounter();
    Gc()->OnClickDetector();
    EXPECT_EQ(MoveBetweenPointsHelperScript::LevelToRestartFrom, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelToRestartFrom"), 6);
    EXPECT_EQ(CountLog("OnClickDetector"), 1);
}

}  // namespace
}  // namespace uf
