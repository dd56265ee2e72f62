// Environments and their level lists, the gun and level buttons, and leaving the menu.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "game/menu/ChangeSceneScript.h"
#include "tests/game/menu/MenuFixture.h"

namespace uf {
namespace {

// Tests the shop's lists by calling the menu controller's click handlers, or clicking the buttons,
// and then reading the static selection, the markers, the labels and the log. The helpers take
// zero-based indices and add 1 for the object names, so index 0 is /Levels/Level1. Stored progress
// has to be in PlayerPrefs before LoadShop or inside ReloadShop's callback, because the controller
// reads it while it sets itself up. Scene changes take effect in the next frame, so tests run
// Frames(1) before they ask for the active scene.
class LevelListTest : public MenuFixture {
protected:
    static LevelButtonScript* Level(int j) { return Find<LevelButtonScript>("/Levels/Level" + std::to_string(j + 1)); }
    static bool Open(int j) {
        const std::string path = "/Levels/Level" + std::to_string(j + 1);
        // Both signs must agree: a button that can be pressed but still shows its lock does not
        // count as open.
        return Find<Button>(path)->interactable && !Find<Image>(path + "/Lock")->enabled();
    }
    static bool Highlighted(int j) { return Active("/Levels/Level" + std::to_string(j + 1) + "/Selected"); }
};

TEST_F(LevelListTest, ChoosingAnEnvironmentLabelsItsButtonsAndMovesTheMarker) {
    LoadShop();
    EXPECT_TRUE(Active("/Arrow0"));
    menu->OnClickSelectEnviroment(1);
    EXPECT_EQ(MainMenuControllerScript::GameEnviroment, 1);
    EXPECT_FALSE(Active("/Arrow0"));
    EXPECT_TRUE(Active("/Arrow1"));
    // The label joins environment and level, both counted from 1, so environment index 1 reads "2
    // - 1" to "2 - 4".
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(TextOf("/Levels/Level" + std::to_string(j + 1) + "/Label"), "2 - " + std::to_string(j + 1));
    EXPECT_EQ(LogTexts().back(), "OnClickSelectEnviroment : 1");
}

TEST_F(LevelListTest, TheClearedCountOpensLevelsAndPreselectsTheFirstUncleared) {
    // One more level is open than was cleared, up to the four buttons: 3 cleared opens 4 and
    // highlights index 3. From 4 on no uncleared button is left, so nothing is highlighted.
    const struct {
        int cleared;  // -1: never stored
        int open;     // buttons 0 .. open - 1 are open
        int highlighted;
    } cases[] = {{-1, 1, 0}, {0, 1, 0}, {3, 4, 3}, {4, 4, -1}, {9, 4, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cleared);
        // The callback runs after the process state is reset. The 2 stored for environment 0 is a
        // decoy: reading the wrong environment's count would open three levels in each case.
        ReloadShop([&] {
            if (c.cleared >= 0) PlayerPrefs::SetInt("Env1LevelCleared", c.cleared);
            PlayerPrefs::SetInt("Env0LevelCleared", 2);
        });
        menu->OnClickSelectEnviroment(1);
        // A missing count selects level 0, and a count beyond the buttons is not clamped: 9 stays
        // 9.
        EXPECT_EQ(MainMenuControllerScript::SelectedLevel, std::max(c.cleared, 0));
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(Open(j), j < c.open) << "level " << j;
            EXPECT_EQ(Highlighted(j), j == c.highlighted) << "level " << j;
        }
    }
}

TEST_F(LevelListTest, ALevelButtonChoosesItsLevelAndMovesTheHighlight) {
    // Three cleared levels open all four buttons and preselect index 3, so the click below really
    // moves the highlight.
    PlayerPrefs::SetInt("Env0LevelCleared", 3);
    LoadShop();
    EXPECT_EQ(Level(0)->LevelNumber, 0);
    EXPECT_EQ(Level(3)->LevelNumber, 3);
    Find<Button>("/Levels/Level2")->Click();
    EXPECT_EQ(MainMenuControllerScript::SelectedLevel, 1);
    for (int j = 0; j < 4; ++j) EXPECT_EQ(Highlighted(j), j == 1);
    menu->OnClickSelectLevel(7);  // no such button: nothing changes
    EXPECT_EQ(MainMenuControllerScript::SelectedLevel, 1);
}

TEST_F(LevelListTest, TheDefaultGunsButtonLeadsTheListAndKeepsItsIndex) {
    LoadShop();
    Transform* buttons = menu->GunButtonsParent.get();
    // The default gun, number 4, moves to the front and the others keep their order.
    const std::vector<std::string> order{"GunButton4", "GunButton1", "GunButton2", "GunButton3", "GunButton5"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(buttons->GetChild(i)->gameObject()->name, order[static_cast<std::size_t>(i)]);
    auto* lead = buttons->GetChild(0)->gameObject()->GetComponent<GunButtonScript>();
    // Count is the gun's index, not the button's position. That is why clicking child 0 selects
    // gun 3 and clicking child 1 selects gun 0 below.
    EXPECT_EQ(lead->Count, 3);
    EXPECT_EQ(lead->GunImage->sprite, "picture4");
    EXPECT_EQ(TextOf("/GunButtons/GunButton4/Label"), "Service Pistol");
    buttons->GetChild(1)->gameObject()->GetComponent<Button>()->Click();
    EXPECT_EQ(menu->CurrentGun, 0);
    buttons->GetChild(0)->gameObject()->GetComponent<Button>()->Click();
    EXPECT_EQ(menu->CurrentGun, 3);
}

TEST_F(LevelListTest, PlayLoadsTheLevelSceneAndAsksForAnInterstitial) {
    for (const auto& [play, scene] : {std::pair{&MainMenuControllerScript::OnClickPlayGame, 2},
                                      {&MainMenuControllerScript::OnClickPlayGameStandingFPS, 1}}) {
        SCOPED_TRACE(scene);
        ReloadShop({});
        Debug::Clear();
        (menu->*play)();
        // The log was cleared after loading, so this must be the only line. The ads need a second
        // to load and just one frame has run, hence no interstitial yet.
        EXPECT_EQ(LogTexts(), std::vector<std::string>{"[AdService] No interstitial cached"});
        Frames(1);
        EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex, scene);
    }
}

TEST_F(LevelListTest, WithoutAnAdManagerPlayStillLoadsTheLevel) {
    LoadShop();
    // Qualified because the plain name Object is the fixture's lookup by path. The following frame
    // lets the destruction take effect before Instance() is checked.
    uf::Object::Destroy(Object("/Ads"));
    Frames(1);
    ASSERT_EQ(AdManager::Instance(), nullptr);
    menu->OnClickPlayGame();
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex, 2);
}

TEST_F(LevelListTest, ChangeSceneLoadsTheSceneOfTheBuildIndex) {
    LoadShop();
    Object("/Menu")->AddComponent<ChangeSceneScript>()->ChangeScene(1);
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex, 1);
}

TEST_F(LevelListTest, TheRewardPaysOneHundredCoinsOnceWhenTheVideoIsShown) {
    PlayerPrefs::SetInt("Coins", 250);
    LoadShop();
    Seconds(1);  // the rewarded video has loaded
    menu->OnClickWatchReward();
    EXPECT_EQ(CountLog("OnClickWatchReward"), 1);
    Frames(1);
    EXPECT_EQ(Coins(), 350);
    EXPECT_EQ(TextOf("/Coins1"), "350");
    // Closing the ad and waiting five seconds gives a second payment the chance to show up; the
    // total must stay at 250 + 100.
    AdService::CloseShownAd();
    Seconds(5);
    EXPECT_EQ(Coins(), 350);
    EXPECT_EQ(CountLog("reward events"), 1);
}

TEST_F(LevelListTest, QuitAsksTheAppToEndTheRun) {
    LoadShop();
    EXPECT_FALSE(engine.QuitRequested());
    menu->OnClickAppQuit();
    EXPECT_TRUE(engine.QuitRequested());
}

}  // namespace
}  // namespace uf
