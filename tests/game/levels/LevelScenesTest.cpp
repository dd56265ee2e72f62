// The shipped level scenes played through the game binary: the menu's buttons lead into them, the
// development key C completes them, and their end screens lead on.
#include <gtest/gtest.h>

#include "tests/game/HeadlessRun.h"

namespace uf {
namespace {

using nlohmann::json;

// Plays the game from timed input scripts and judges it by its exit code, its log and JSON
// snapshots of its state. A play test writes its script with Write, hands it to Run, and only then
// reads results: a snapshot the script asked for at a chosen frame, and the one from Dump(), which
// shows where the run ended. Comparing the two shows what the later taps changed. The remaining
// tests run no script: one has the binary check the scene files, the other has a Python tool
// compare them with its own output.
constexpr const char* kEnd = "/GameController/Screens/LevelComplete";

class LevelScenesTest : public HeadlessRun {
protected:
    // An object that is absent from the dump counts as not active, so callers need no separate
    // existence check.
    static bool Active(const json& dump, const std::string& path) {
        const json* o = FindObject(dump["objects"], path);
        return o && (*o)["activeInHierarchy"] == true;
    }
    // The conversion to std::string throws when the field holds anything but a string, which ends
    // the test as a failure instead of comparing a wrong type.
    std::string Label(const json& dump, const std::string& name) {
        return Field(dump, "/GameController/HUD/" + name, "Text", "text").get<std::string>();
    }
};

TEST_F(LevelScenesTest, TheShippedScenesPassTheChecker) {
    const test::GameResult r = test::RunGame(
        "check scenes/project.json scenes/menu.json scenes/checkpoint.json scenes/environment.json "
        "scenes/forest.json scenes/area51.json scenes/soldiers.json scenes/bonus.json");
    // The exit code alone carries the verdict; the output is printed only on failure, to show
    // which scene was refused.
    EXPECT_EQ(r.code, 0) << r.out;
}

TEST_F(LevelScenesTest, TheEnvironmentScriptWritesTheScenesAsCommitted) {
    // The script is the forest's, Area51's and the camp's source: an edit made to their JSON alone
    // would be lost at its next run.
    const std::string cmd = std::string("cd ") + UF_SOURCE_DIR + " && python3 tools/scenes/environments.py --check 2>&1";
    FILE* pipe = ::popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    // The pipe is drained until fread returns 0 before pclose waits for the child; a child with
    // more output than the pipe holds would otherwise block.
    char buffer[512];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    // pclose returns the shell's wait status, which is 0 only for a normal exit with code 0. A
    // failed cd also ends up here, because && passes its status on.
    EXPECT_EQ(::pclose(pipe), 0) << out;
}

TEST_F(LevelScenesTest, PlayFromTheMenuClearsAStreetLevelAndTheEndScreenLeadsBackToTheMenu) {
    // The count of cleared levels doubles as the zero-based index of the next one: 3 cleared
    // selects index 3, which the HUD shows as "Level: 4", and completing it stores 4.
    Write("prefs.json", R"({"format": 1, "int": {"Env0LevelCleared": 3}})");
    const std::string mid = (dir / "mid.json").string();
    const std::string script = Write("play.txt",
                                     "@frame 5 tap /Canvas/Play/PlayLevel\n"
                                     "@frame 100 key down C\n"
                                     "@frame 101 key up C\n"
                                     "@frame 200 dump " +
                                         mid +
                                         "\n"
                                         "@frame 210 tap " +
                                         std::string(kEnd) + "/Box/Menu\n");
    int code = 0;
    const std::string log = Run("--frames 300 --input " + script, code);
    ASSERT_EQ(code, 0) << log;
    EXPECT_EQ(log.find("error:"), std::string::npos) << log;
    // The key is down from frame 100 to frame 101, yet the completion may be logged only once.
    EXPECT_EQ(Count(log, "Level complete\n"), 1) << log;

    const json level = json::parse(Read(mid));
    EXPECT_EQ(level["activeScene"], 2);
    EXPECT_EQ(Label(level, "LevelNumber"), "Level: 4") << "the stored progress of environment 0 picks the level";
    EXPECT_EQ(level["statics"]["MainMenuControllerScript.SelectedLevel"], 3);
    EXPECT_EQ(level["prefs"]["int"]["Env0LevelCleared"], 4);
    EXPECT_TRUE(Active(level, kEnd)) << "the end screen is up one second after the completion";
    // In a street level the total is exactly the number of enemies picked; the bonus arena below
    // does not follow this.
    EXPECT_EQ(Field(level, "/GameController", "GameControllerScript", "TotalEnemies"),
              Field(level, "/GameController", "GameControllerScript", "EnemiesSelected").size());

    // This state is from the end of the run, 90 frames after the tap on Menu, so it also shows
    // that the new progress outlives the change of scene.
    const json menu = Dump();
    EXPECT_EQ(menu["activeScene"], 0);
    EXPECT_EQ(menu["prefs"]["int"]["Env0LevelCleared"], 4);
}

// Each environment button of the menu leads to its own world under its own enemy rule, and a
// restart stays there.
TEST_F(LevelScenesTest, EveryEnvironmentOfTheMenuIsItsOwnPlaceAndARestartStaysThere) {
    // Buttons are numbered from 1 in the scene paths but stored from 0: button 3 is Env3 and gives
    // GameEnviroment 2.
    struct Case {
        int button;
        const char* world;
        const char* rule;
    };
    // The first two environments share the rule "Streets", so only the world object tells them
    // apart.
    for (const Case& c : {Case{1, "/Street", "Streets"}, Case{2, "/Forest", "Streets"}, Case{3, "/Base", "Area51"},
                          Case{4, "/Camp", "SoldierGame"}}) {
        const std::string env = std::to_string(c.button);
        const std::string first = (dir / ("first" + env + ".json")).string();
        // The snapshot at frame 60 comes one frame before the restart, so it still shows the scene
        // as the menu opened it; the final dump, at the end of the 120 frames, shows it after the
        // restart.
        const std::string script =
            Write("env" + env + ".txt", "@frame 3 tap /Canvas/Environments/Env" + env +
                                            "\n"
                                            "@frame 5 tap /Canvas/Play/PlayLevel\n"
                                            "@frame 60 dump " +
                                            first +
                                            "\n"
                                            "@frame 61 call /GameController:GameControllerScript OnClickRestart\n");
        int code = 0;
        const std::string log = Run("--frames 120 --input " + script, code);
        ASSERT_EQ(code, 0) << log;
        EXPECT_EQ(log.find("error:"), std::string::npos) << "environment " << env << ":\n" << log;
        // Both states go through the same checks, so a restart that fell back to another
        // environment would fail here just as a wrong first load would.
        for (const json& dump : {json::parse(Read(first)), Dump()}) {
            EXPECT_EQ(dump["activeScene"], 2);
            EXPECT_EQ(dump["statics"]["MainMenuControllerScript.GameEnviroment"], c.button - 1);
            EXPECT_NE(FindObject(dump["objects"], c.world), nullptr) << "environment " << env << " is " << c.world;
            EXPECT_EQ(Field(dump, "/GameController", "GameControllerScript", c.rule), true) << c.world;
            EXPECT_GE(Field(dump, "/GameController", "GameControllerScript", "TotalEnemies"), 1) << c.world;
        }
    }
}

TEST_F(LevelScenesTest, CheckpointModeMovesOnToTheNextSectionInTheSameScene) {
    const std::string mid = (dir / "mid.json").string();
    // The snapshot at frame 200 is taken one frame before the completion key, so it holds the
    // untouched first section. Next is tapped at 300, which leaves 120 frames for the second
    // section to come up.
    const std::string script = Write("play.txt",
                                     "@frame 5 tap /Canvas/Play/PlayCheckpoint\n"
                                     "@frame 200 dump " +
                                         mid +
                                         "\n"
                                         "@frame 201 key down C\n"
                                         "@frame 202 key up C\n"
                                         "@frame 300 tap " +
                                         std::string(kEnd) + "/Box/Next\n");
    int code = 0;
    const std::string log = Run("--frames 420 --input " + script, code);
    ASSERT_EQ(code, 0) << log;
    EXPECT_EQ(log.find("error:"), std::string::npos) << log;

    const json first = json::parse(Read(mid));
    EXPECT_EQ(first["activeScene"], 1);
    EXPECT_EQ(Label(first, "LevelNumber"), "Level: 1");
    EXPECT_EQ(Label(first, "ZombieCount"), "Enemies: 0 / 7");
    // The log covers the whole run, so this holds for the second section too, not just for the
    // first.
    EXPECT_EQ(Count(log, "Zombie Got Activated\n"), 0) << "the checkpoint's enemies come with their checkpoints";

    const json next = Dump();
    // The scene index stays 1 because sections are objects under /Levels: moving on switches
    // Level1 off and Level2 on.
    EXPECT_EQ(next["activeScene"], 1);
    EXPECT_FALSE(Active(next, kEnd));
    EXPECT_FALSE(Active(next, "/Levels/Level1"));
    EXPECT_TRUE(Active(next, "/Levels/Level2"));
    EXPECT_FALSE(Active(next, "/Levels/Level3"));
    EXPECT_EQ(Label(next, "LevelNumber"), "Level: 2");
    EXPECT_EQ(Field(next, "/GameController", "GameControllerScript", "TotalEnemies"), 11);
    // The stored section counts from 0, so 1 stands for the section labelled "Level: 2".
    EXPECT_EQ(next["prefs"]["int"]["LevelToRestartFrom"], 1);
}

TEST_F(LevelScenesTest, TheBonusArenaCountsDownCompletesAndReturnsToTheCheckpoint) {
    const std::string mid = (dir / "mid.json").string();
    // The player stands still all along: enough health to watch the countdown to its end.
    const std::string script = Write("play.txt",
                                     "@frame 1 call /Player:FPSPlayerController health 100000\n"
                                     "@frame 630 dump " +
                                         mid +
                                         "\n"
                                         "@frame 1300 tap " +
                                         std::string(kEnd) + "/Box/Next\n");
    int code = 0;
    // Starting directly in the bonus scene skips the menu. The countdown shows 10s at frame 630,
    // the end screen has to be up for the tap at 1300, and 60 frames remain for the scene change.
    const std::string log = Run("--scene scenes/bonus.json --start 3 --frames 1360 --input " + script, code);
    ASSERT_EQ(code, 0) << log;
    EXPECT_EQ(log.find("error:"), std::string::npos) << log;
    EXPECT_EQ(Count(log, "Level complete\n"), 1) << log;

    const json half = json::parse(Read(mid));
    EXPECT_EQ(Field(half, "/BonusHUD/Timer", "Text", "text"), "10s");
    // Here the total is a fixed 200 and says nothing about how many enemies were picked, so the
    // activations below are compared with the size of EnemiesSelected instead.
    EXPECT_EQ(Field(half, "/GameController", "GameControllerScript", "TotalEnemies"), 200);
    // Kept as JSON so that its type can be asserted first: size() of a JSON number or string is 1,
    // which would make a misleading count.
    const json chosen = Field(half, "/GameController", "GameControllerScript", "EnemiesSelected");
    ASSERT_TRUE(chosen.is_array());
    EXPECT_GE(chosen.size(), 8u);
    EXPECT_EQ(Count(log, "Zombie Got Activated\n"), static_cast<int>(chosen.size()))
        << "every chosen enemy comes on, one a second, well within the 20 s";

    EXPECT_EQ(Dump()["activeScene"], 1) << "the bonus level's Next goes back to the checkpoint scene";
}

}  // namespace
}  // namespace uf
