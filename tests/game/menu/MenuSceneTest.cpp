// The game's menu scene (scenes/menu.json, build index 0), in process and through the binary.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/MenuSoundController.h"
#include "game/weapons/KeepChanging.h"
#include "tests/game/menu/MenuFixture.h"
#include "tests/support/GameProcess.h"

namespace uf {
namespace {

namespace fs = std::filesystem;

// Checks the shipped menu in two ways. MenuSceneTest loads it in process and reads the controller,
// the stored values and the widgets directly; MenuRunTest starts the real binary with a tap script
// and reads its log, dump and preferences file. The purchase is played through both, so the rules
// and the whole path from input to saved file are covered. In either case stored progress must be
// written before the menu loads.
class MenuSceneTest : public MenuFixture {
protected:
    // Used in place of LoadShop, which would load the small test scene. LoadNow loads at once, and
    // the frame after it lets the controller set itself up.
    void LoadMenu() {
        engine.SetBuildPath(0, std::string(UF_SOURCE_DIR) + "/scenes/menu.json");
        // The stub stands in for the level scene, so pressing Play does not bring in a full level.
        MapScene(2, "menu/level_stub.json");
        const auto problems = engine.LoadNow(0);
        ASSERT_TRUE(problems.empty()) << problems.front();
        menu = Find<MainMenuControllerScript>("/MainMenu");
        ASSERT_NE(menu, nullptr);
        Frames(1);
    }
    static void Tap(const std::string& path) {
        GameObject* widget = Object(path);
        ASSERT_NE(widget, nullptr) << path;
        // The tap goes through the UI system like a finger's. The click follows a frame later,
        // when the finger lifts, which is why tests run Frames(2) after a Tap.
        UiSystem::Find()->ScriptPointer("tap", widget);
    }
};

TEST_F(MenuSceneTest, TheCatalogueHoldsElevenGunsWithTheDefaultAndOneFreeGun) {
    LoadMenu();
    ASSERT_GE(menu->AvailableGuns.size(), 11u);
    EXPECT_EQ(menu->DefaultGunID, 4);
    int free = 0;
    std::set<std::string> names;
    for (const auto& gun : menu->AvailableGuns) {
        const auto* record = gun->GetComponent<WeaponHelperScript>();
        free += record->isFree;
        names.insert(record->WeaponName);
        EXPECT_FALSE(record->WeaponDescription.empty());
        // A gun without a price must be marked free, so a forgotten price cannot slip through as a
        // gift.
        EXPECT_TRUE(record->isFree || record->WeaponPrice > 0) << record->WeaponName;
    }
    EXPECT_EQ(free, 1);
    // The set drops duplicates, so equal sizes mean that no two guns share a name.
    EXPECT_EQ(names.size(), menu->AvailableGuns.size());
    EXPECT_GE(menu->EnviromentArrows.size(), 2u);
    // Gun IDs count from 1 and CurrentGun from 0, so default gun 4 is index 3.
    EXPECT_EQ(menu->CurrentGun, 3);
    EXPECT_EQ(TextOf("/Canvas/Levels/Level1/Label"), "1 - 1");
    EXPECT_NE(FindObjectOfType<MenuSoundController>(), nullptr);
    EXPECT_NE(FindObjectOfType<KeepChanging>(), nullptr);
    EXPECT_NE(AdManager::Instance(), nullptr);
    for (const LogEntry& e : Debug::Entries()) EXPECT_NE(e.level, LogLevel::Error) << e.text;
}

// The menu offers exactly the environments the project has a level scene for, one button and one
// marker each, the button bound to its own index.
TEST_F(MenuSceneTest, TheEnvironmentListMatchesTheEnvironmentScenes) {
    LoadMenu();
    // Guards the index 2 on the next line, the build index of the level scene.
    ASSERT_GT(ProjectSettings::Current().sceneVariants.size(), 2u);
    const std::size_t scenes = ProjectSettings::Current().sceneVariants[2].size();
    EXPECT_GE(scenes, 3u);
    EXPECT_EQ(menu->EnviromentArrows.size(), scenes);
    for (std::size_t i = 0; i < scenes; ++i) {
        Tap("/Canvas/Environments/Env" + std::to_string(i + 1));
        Frames(2);
        EXPECT_EQ(MainMenuControllerScript::GameEnviroment, static_cast<int>(i));
        EXPECT_TRUE(menu->EnviromentArrows[i]->activeInHierarchy());
    }
    // The button after the last one must not exist, so the menu offers no environment that lacks a
    // scene.
    EXPECT_EQ(Object("/Canvas/Environments/Env" + std::to_string(scenes + 1)), nullptr);
}

// Every button that is showing can be tapped on its centre: nothing lies over it.
TEST_F(MenuSceneTest, EveryShownButtonTakesATapOnItsCentre) {
    LoadMenu();
    int checked = 0;
    for (Button* button : FindObjectsOfType<Button>()) {
        const auto rect = button->GetComponent<Image>()->ScreenRect();
        ASSERT_TRUE(rect) << button->name();
        GameObject* hit = UiSystem::Find()->Raycast((rect->min + rect->max) * 0.5f);
        ASSERT_NE(hit, nullptr) << button->name();
        // The ray may hit a label or picture inside the button, so the hit is traced up to its
        // nearest Button before comparing.
        EXPECT_EQ(hit->GetComponentInParent<Button>(), button) << button->name() << " is covered by " << hit->name;
        ++checked;
    }
    // Without a minimum the test would pass on a menu that shows no buttons.
    EXPECT_GE(checked, 30);
}

TEST_F(MenuSceneTest, TapsBuyAGunAndAnUpgradeAndStartTheChosenLevel) {
    PlayerPrefs::SetInt("Coins", 5000);
    // Two cleared levels open the first three and preselect index 2, so ending up at SelectedLevel
    // 1 proves that the tap on Level2 worked.
    PlayerPrefs::SetInt("Env1LevelCleared", 2);
    LoadMenu();
    // The order matters. Next moves from gun 4 to gun 5, Buy opens the popup, and OK has to close
    // it before Upgrade can be reached. The gun and its upgrade together cost 4000 of the 5000
    // coins.
    for (const std::string path : {"/Canvas/Shop/Next", "/Canvas/Shop/Buy", "/Canvas/PurchaseSuccessful/OK",
                                   "/Canvas/Shop/Upgrade", "/Canvas/Environments/Env2", "/Canvas/Levels/Level2"}) {
        Tap(path);
        Frames(2);
    }
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(Int("Weapon5"), 1);
    EXPECT_EQ(Int("LastPurchasedGunID"), 5);
    EXPECT_EQ(StoredUpgrades(5), (std::array<float, 4>{0.6f, 0.6f, 0.6f, 0.6f}));
    EXPECT_EQ(MainMenuControllerScript::GameEnviroment, 1);
    EXPECT_EQ(MainMenuControllerScript::SelectedLevel, 1);
    Tap("/Canvas/Play/PlayLevel");
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex, 2);
}

// The frame drawn between the tap and the load shows the loading cover, in both play modes.
TEST_F(MenuSceneTest, PlayShowsTheLoadingPanelUntilTheLevelSceneLoads) {
    for (const auto& [play, scene] : {std::pair{&MainMenuControllerScript::OnClickPlayGame, 2},
                                      {&MainMenuControllerScript::OnClickPlayGameStandingFPS, 1}}) {
        SCOPED_TRACE(scene);
        MapScene(1, "menu/level_stub.json");
        // Loading the menu again also takes the second pass back from the level stub to scene 0.
        LoadMenu();
        GameObject* panel = Object("/Canvas/LoadingPanel");
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->activeSelf());
        (menu->*play)();
        EXPECT_TRUE(panel->activeInHierarchy());
        // The play handler only requests the load. The old scene stays active until the next
        // frame, and that gap lets the loading panel be drawn.
        EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex, 0);
        Frames(1);
        EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex, scene);
    }
}

TEST_F(MenuSceneTest, TheSoundSwitchesFlipAndTheMusicFollows) {
    LoadMenu();
    // Nothing is stored beforehand and the switches start on, so one tap must turn each off and
    // store 0.
    Tap("/Canvas/TopBar/Music");
    Frames(2);
    EXPECT_EQ(Int("BGTick"), 0);
    EXPECT_FALSE(Active("/Canvas/TopBar/Music/Tick"));
    EXPECT_EQ(Find<AudioSource>("/Music")->volume, 0.0f);
    Tap("/Canvas/TopBar/SoundFX");
    Frames(2);
    EXPECT_EQ(Int("SoundFXTick"), 0);
    EXPECT_FALSE(Active("/Canvas/TopBar/SoundFX/Tick"));
}

// ---- the real binary, as a player's run

using RunResult = test::GameResult;

// Gives each run a folder of its own, named after the process and the test, so parallel runs share
// neither preferences nor dumps. The folder is emptied before use as well as afterwards, since
// leftovers from an aborted run could otherwise supply old preferences.
class MenuRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("uf-menu-run-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    RunResult Play(const std::string& args) {
        // The log is sent to standard output, so run.out holds the log lines the tests search for.
        return test::RunGame("--headless " + args + " --prefs " + (dir / "prefs.json").string() + " --log -");
    }
    std::string Write(const std::string& name, const std::string& text) {
        // The stream closes with this statement, so the text is fully on disk before the game
        // starts.
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    // A missing or empty file makes the parser throw, so a run that wrote no dump fails here.
    nlohmann::json Read(const std::string& name) {
        nlohmann::json j;
        std::ifstream(dir / name) >> j;
        return j;
    }
    fs::path dir;
};

TEST_F(MenuRunTest, ScriptedTapsBuyAGunAndAnUpgradeChooseALevelAndStartIt) {
    Write("prefs.json", R"({"format": 1, "int": {"Coins": 5000, "Env1LevelCleared": 2}, "float": {}, "string": {}})");
    // Taps are two frames apart, which leaves each press time to be released and clicked before
    // the next begins.
    const std::string taps = Write("taps.txt",
                                   "@frame 2  tap /Canvas/Shop/Next\n"
                                   "@frame 4  tap /Canvas/Shop/Buy\n"
                                   "@frame 6  tap /Canvas/PurchaseSuccessful/OK\n"
                                   "@frame 8  tap /Canvas/Shop/Upgrade\n"
                                   "@frame 10 tap /Canvas/Environments/Env2\n"
                                   "@frame 12 tap /Canvas/Levels/Level2\n"
                                   "@frame 14 tap /Canvas/TopBar/RateUs\n"
                                   "@frame 16 tap /Canvas/Play/PlayLevel\n");
    const RunResult run =
        Play("--frames 40 --input " + taps + " --scene-map 2=tests/scenes/menu/level_stub.json --dump " +
             (dir / "dump.json").string());
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(run.out.find("error:"), std::string::npos) << run.out;
    for (const std::string line :
         {"OnClickSelectEnviroment : 0\n", "CurrentGun: 4\n", "OnClickSelectEnviroment : 1\n",
          "Open URL: https://play.google.com/store/apps/details?id=com.undeadfront.game\n", "level scene running\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;

    const nlohmann::json dump = Read("dump.json");
    EXPECT_EQ(dump["activeScene"], 2);
    EXPECT_EQ(dump["statics"]["MainMenuControllerScript.GameEnviroment"], 1);
    EXPECT_EQ(dump["statics"]["MainMenuControllerScript.SelectedLevel"], 1);
    const nlohmann::json saved = Read("prefs.json");
    // The same values must stand in the dump and in the saved file: the first shows the running
    // game's store, the second that it reached the disk.
    for (const nlohmann::json& store : {dump["prefs"], saved}) {
        // Comparing the whole map makes an unexpected extra integer key fail as well. Weapon4 is
        // not in the seeded file; the run itself records the default gun as owned.
        EXPECT_EQ(
            store["int"],
            (nlohmann::json{
                {"Coins", 1000}, {"Env1LevelCleared", 2}, {"LastPurchasedGunID", 5}, {"Weapon4", 1}, {"Weapon5", 1}}));
        // Read back as float because JSON numbers are held as doubles, and 0.6f widened to double
        // is not equal to 0.6.
        for (const char* key : {"Gun5PowerUpgrade", "Gun5RangeUpgrade", "Gun5FireRateUpgrade", "Gun5MagzineUpgrade"})
            EXPECT_EQ(store["float"][key].get<float>(), 0.6f) << key;
    }
}

TEST_F(MenuRunTest, QuitEndsTheRunAtTheEndOfTheFrameWithTheStoreFlushed) {
    const std::string taps = Write("taps.txt", "@frame 3 tap /Canvas/TopBar/Quit\n");
    // The 600 frames are only an upper bound; frame 5 in the dump proves that the quit ended the
    // run early.
    const RunResult run = Play("--frames 600 --input " + taps + " --dump " + (dir / "dump.json").string());
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(Read("dump.json")["frame"], 5);  // tapped at 3, clicked as the finger lifts at 4
    // The test writes no preferences file itself, so its presence shows that the run saved the
    // store on its way out.
    EXPECT_EQ(Read("prefs.json")["int"]["Weapon4"], 1);
}

}  // namespace
}  // namespace uf
