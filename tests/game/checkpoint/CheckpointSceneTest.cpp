// The shipped checkpoint campaign (scenes/checkpoint.json) played through the game binary:
// where play begins from the stored section, the level's opening, and the bonus level after
// every fifth section and back.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/HeadlessRun.h"

namespace uf {
namespace {

using nlohmann::json;

// Runs the game binary on the campaign scene with a scripted input for a fixed number of frames,
// then judges the JSON state it leaves. Play fills the store, writes the script, starts the run
// and hands back the log; the static helpers pick objects and component fields out of a dump. A
// script can write a dump of its own in mid-run, while Dump shows the state after Play, so a test
// can compare two moments of one run.
class CheckpointSceneTest : public HeadlessRun {
protected:
    // A negative stored value writes no store at all, which gives a fresh start. Otherwise it is
    // the zero-based section to begin from: 2 starts at Level3.
    std::string Play(int stored, const std::string& script, int frames) {
        if (stored >= 0)
            Write("prefs.json", R"({"format": 1, "int": {"LevelToRestartFrom": )" + std::to_string(stored) + "}}");
        int code = 0;
        const std::string input = Write("play.txt", script);
        const std::string log = Run(
            "--scene scenes/checkpoint.json --start 1 --frames " + std::to_string(frames) + " --input " + input, code);
        // EXPECT is needed here, since a gtest ASSERT returns without a value and this method
        // returns the log. A failed run therefore still reaches the caller's own checks.
        EXPECT_EQ(code, 0) << log;
        EXPECT_EQ(log.find("error:"), std::string::npos) << log;
        return log;
    }
    // A path that is not in the dump counts as inactive, so a false result does not prove that the
    // object exists.
    static bool Active(const json& dump, const std::string& path) {
        const json* o = FindObject(dump["objects"], path);
        return o && (*o)["activeInHierarchy"] == true;
    }
    static json Mover(const json& dump, const std::string& field) {
        return Field(dump, "/CheckpointMover", "MoveBetweenPointsHelperScript", field);
    }
    static std::string Hud(const json& dump, const std::string& name) {
        return Field(dump, "/GameController/HUD/" + name, "Text", "text").get<std::string>();
    }
    static json PlayerAt(const json& dump) { return (*FindObject(dump["objects"], "/Player"))["position"]; }
    // The object has to be in the dump, as the found pointer is dereferenced directly.
    static json Position(const json& dump, const std::string& path) {
        return (*FindObject(dump["objects"], path))["position"];
    }
};

TEST_F(CheckpointSceneTest, TheCampaignScriptWritesTheSceneAsCommitted) {
    // The script is the scene's source: an edit made to the JSON alone would be lost at its next run.
    const std::string cmd =
        std::string("cd ") + UF_SOURCE_DIR + " && python3 tools/scenes/checkpoint_campaign.py --check 2>&1";
    FILE* pipe = ::popen(cmd.c_str(), "r");
    std::string out;
    char buffer[512];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    // The pipe is read to its end before this, so the script cannot block on a full pipe while
    // pclose waits for it. The status is 0 only if the command succeeded.
    EXPECT_EQ(::pclose(pipe), 0) << out;
}

TEST_F(CheckpointSceneTest, AFreshStoreStartsAtTheFirstLevelWithItsCutscenes) {
    const std::string mid = (dir / "mid.json").string();
    const std::string log = Play(-1, "@frame 60 dump " + mid + "\n", 61);
    const json start = json::parse(Read(mid));
    EXPECT_EQ(start["activeScene"], 1);
    EXPECT_EQ(start["statics"]["MoveBetweenPointsHelperScript.LevelToRestartFrom"], 0);
    EXPECT_EQ(Mover(start, "CurrentCP"), 0);
    EXPECT_EQ(Field(start, "/CheckpointHUD/CP", "Text", "text"), "CP: 0");
    EXPECT_TRUE(Active(start, "/Levels/Level1"));
    EXPECT_FALSE(Active(start, "/Levels/Level2"));
    EXPECT_FALSE(Active(start, "/Levels/Level1/CP1/Wave")) << "the enemies wait for the player";
    // The two positions are compared exactly, which holds only while the player has not taken a
    // step.
    EXPECT_EQ(PlayerAt(start), Position(start, "/Levels/Level1"));
    EXPECT_EQ(Hud(start, "LevelNumber"), "Level: 1");
    EXPECT_EQ(Hud(start, "ZombieCount"), "Enemies: 0 / 7") << "every wave of the level counts";
    EXPECT_EQ(Hud(start, "CutSceneText"), "HQ to Bravo: the yard is overrun. Hold it and push to the gate.");
}

TEST_F(CheckpointSceneTest, AfterTheCutscenesThePlayerWalksToTheFirstCheckpointAndTheWaveComes) {
    const std::string walking = (dir / "walking.json").string();
    // One run gives two moments: frame 420 catches the player on the way, and the end at frame 700
    // finds the player arrived.
    const std::string log = Play(-1, "@frame 420 dump " + walking + "\n", 700);
    const json walk = json::parse(Read(walking));
    EXPECT_EQ(Hud(walk, "CutSceneText"), "") << "the caption goes with the last cutscene";
    // The script presses nothing, so the half-forward stick comes from the game walking the player
    // along the route.
    EXPECT_EQ(Field(walk, "/Player/Controls/Joystick", "FPSJoystick", "inputVector"), json::array({0, 0, 0.5}));
    const double startZ = Position(walk, "/Levels/Level1")[2];
    const double walkZ = PlayerAt(walk)[2];
    EXPECT_GT(walkZ, startZ + 0.5) << "on its way";
    EXPECT_FALSE(Active(walk, "/Levels/Level1/CP1/Wave"));
    EXPECT_EQ(Field(walk, "/CheckpointHUD/CP", "Text", "text"), "CP: 0");

    const json there = Dump();
    // The newline closes the number: without it a search for checkpoint 1 would also match 10.
    EXPECT_EQ(Count(log, "CurrentCP: 0\n"), 1) << log;
    EXPECT_EQ(Field(there, "/Player/Controls/Joystick", "FPSJoystick", "inputVector"), json::array({0, 0, 0}));
    const double cpZ = Position(there, "/Levels/Level1/CP1")[2];
    // Together with the next check this allows a stop up to 2.5 m short of the checkpoint, but not
    // on or beyond it.
    EXPECT_NEAR(PlayerAt(there)[2], cpZ, 2.5) << "stopped at the checkpoint";
    EXPECT_LT(PlayerAt(there)[2], cpZ) << "and not walked on past it";
    EXPECT_TRUE(Active(there, "/Levels/Level1/CP1/Wave"));
    EXPECT_FALSE(Active(there, "/Levels/Level1/CP1/Marker"));
    EXPECT_FALSE(Active(there, "/Levels/Level1/CP1/MapMarker")) << "the reached checkpoint leaves the minimap";
    EXPECT_TRUE(Active(there, "/Levels/Level1/CP2/MapMarker"));
    EXPECT_EQ(Field(there, "/CheckpointHUD/CP", "Text", "text"), "CP: 1");
    const json next = Position(there, "/Levels/Level1/CP2");
    const json at = PlayerAt(there);
    // With x first and z second, atan2 gives the angle from the z axis towards x, as a yaw is
    // measured: straight ahead along z is 0, along x 90 degrees.
    const double toNext =
        std::atan2(next[0].get<double>() - at[0].get<double>(), next[2].get<double>() - at[2].get<double>());
    const double yaw = Field(there, "/Player/Main Camera", "CameraControllerHelperScript", "yRot").get<double>();
    // The remainder folds the difference into -180 to 180, so that yaws of 359 and 1 differ by 2
    // degrees and not by 358.
    EXPECT_NEAR(std::remainder(yaw - toNext * 180 / M_PI, 360.0), 0.0, 2.0)
        << "the camera turned to the next checkpoint";
    EXPECT_NEAR(std::remainder((*FindObject(there["objects"], "/Player"))["rotation"][1].get<double>() - yaw, 360.0),
                0.0, 1.0);
}

TEST_F(CheckpointSceneTest, AStoredSectionOfTwoStartsAtItsFirstCheckpoint) {
    const std::string mid = (dir / "mid.json").string();
    Play(2, "@frame 60 dump " + mid + "\n", 61);
    const json start = json::parse(Read(mid));
    // Checkpoints are numbered from 0 across all levels, so 0 to 6 belong to the first two and 7
    // is the first of Level3.
    EXPECT_EQ(Mover(start, "CurrentCP"), 7) << "levels 1 and 2 have 3 and 4 checkpoints";
    EXPECT_EQ(Field(start, "/CheckpointHUD/CP", "Text", "text"), "CP: 7");
    EXPECT_FALSE(Active(start, "/Levels/Level1"));
    EXPECT_FALSE(Active(start, "/Levels/Level2/CP2")) << "the earlier levels' objects are hidden";
    EXPECT_TRUE(Active(start, "/Levels/Level3"));
    EXPECT_EQ(PlayerAt(start), Position(start, "/Levels/Level3"));
    EXPECT_EQ(Hud(start, "LevelNumber"), "Level: 3");

    // The minimap's checkpoint markers: the near one over its checkpoint, the far one (38 m
    // ahead) held on the rim of the map, 27 m from its centre, in its direction.
    const json centre = Position(start, "/Player/MinimapCamera");
    // The distance is taken from a point 0.5 m below the minimap camera, hence the correction on
    // the y axis alone.
    const auto fromCentre = [&](const json& p) {
        return std::hypot(p[0].get<double>() - centre[0].get<double>(),
                          p[1].get<double>() - (centre[1].get<double>() - 0.5),
                          p[2].get<double>() - centre[2].get<double>());
    };
    const json near = Position(start, "/Levels/Level3/CP1/MapMarker");
    // Only x and z have to agree; the marker's height is its own.
    EXPECT_EQ(near[0], Position(start, "/Levels/Level3/CP1")[0]);
    EXPECT_EQ(near[2], Position(start, "/Levels/Level3/CP1")[2]);
    const json far = Position(start, "/Levels/Level3/CP4/MapMarker");
    EXPECT_NEAR(fromCentre(far), 27.0, 0.01);
    // With 27 m in all, more than 20 m along z leaves about 18 m at most for the other axes, so
    // the marker lies mainly ahead.
    EXPECT_GT(far[2].get<double>(), centre[2].get<double>() + 20) << "towards the checkpoint, north up the street";
}

TEST_F(CheckpointSceneTest, TheFifthSectionLeadsToTheBonusLevelAndBackToTheNextSection) {
    const std::string bonus = (dir / "bonus.json").string();
    // C completes the level, Next leads to the bonus scene, and Space is the only input between
    // the bonus dump and the return to the campaign. The dump has to come before Space to see
    // scene 3.
    const std::string log = Play(4,
                                 "@frame 60 key down C\n@frame 61 key up C\n"
                                 "@frame 200 tap /GameController/Screens/LevelComplete/Box/Next\n"
                                 "@frame 260 dump " +
                                     bonus +
                                     "\n"
                                     "@frame 270 key down Space\n@frame 271 key up Space\n",
                                 340);
    EXPECT_EQ(json::parse(Read(bonus))["activeScene"], 3);
    const json back = Dump();
    EXPECT_EQ(back["activeScene"], 1);
    EXPECT_EQ(back["prefs"]["int"]["LevelToRestartFrom"], 5);
    EXPECT_EQ(Mover(back, "CurrentCP"), 19);
    EXPECT_TRUE(Active(back, "/Levels/Level6"));
    EXPECT_FALSE(Active(back, "/Levels/Level5"));
    EXPECT_EQ(PlayerAt(back), Position(back, "/Levels/Level6"));
}

TEST_F(CheckpointSceneTest, ALevelCompletedBeforeItsLastCheckpointWalksOnFromTheNextLevel) {
    // C at the first checkpoint of level 1 (of 3): the route skips the other two.
    const std::string done = (dir / "done.json").string();
    // By frame 700 the player stands at the first checkpoint. The dump at 702 comes before Next is
    // tapped at 820, so it shows the state behind the completion screen, and the frames up to 1700
    // leave time for the walk in Level2.
    const std::string log = Play(-1,
                                 "@frame 700 key down C\n@frame 701 key up C\n"
                                 "@frame 702 dump " +
                                     done +
                                     "\n"
                                     "@frame 820 tap /GameController/Screens/LevelComplete/Box/Next\n",
                                 1700);
    const json after = json::parse(Read(done));
    EXPECT_EQ(after["statics"]["MoveBetweenPointsHelperScript.LevelToRestartFrom"], 1);
    // Level 1 owns checkpoints 0 to 2, so completing it early jumps from 1 to 3.
    EXPECT_EQ(Mover(after, "CurrentCP"), 3);
    EXPECT_EQ(PlayerAt(after), Position(after, "/Levels/Level2")) << "at the next level's start";
    // The stick must be centred, or the player would walk on before Next is tapped.
    EXPECT_EQ(Field(after, "/Player/Controls/Joystick", "FPSJoystick", "inputVector"), json::array({0, 0, 0}));
    const json walked = Dump();
    EXPECT_EQ(Count(log, "CurrentCP: 1\n"), 0) << "level 1's second checkpoint is never walked to\n" << log;
    EXPECT_EQ(Count(log, "CurrentCP: 3\n"), 1) << log;
    // The log names checkpoint 3 as it is reached, and the counter then stands at 4.
    EXPECT_EQ(Mover(walked, "CurrentCP"), 4);
    EXPECT_TRUE(Active(walked, "/Levels/Level2/CP1/Wave"));
}

TEST_F(CheckpointSceneTest, TheTurretSoldierAtTheEndOfMainStreetCountsOnceInItsLevel) {
    // Level 4's five waves hold 3, 4, 3, 4 and 3 zombies; the soldier by the bus counts itself in.
    const std::string mid = (dir / "mid.json").string();
    const std::string after = (dir / "after.json").string();
    // Die is called directly at frame 61, so the kill needs no aiming and must be counted by the
    // dump one frame later.
    Play(3,
         "@frame 60 dump " + mid +
             "\n"
             "@frame 61 call /Levels/Level4/TurretSoldier:ShooterEnemy Die\n"
             "@frame 62 dump " +
             after + "\n",
         63);
    const json start = json::parse(Read(mid));
    EXPECT_TRUE(Active(start, "/Levels/Level4/TurretSoldier"));
    // The waves add up to 17, and the soldier makes 18; counted twice it would give 19.
    EXPECT_EQ(Field(start, "/GameController", "GameControllerScript", "TotalEnemies"), 18);
    EXPECT_EQ(Hud(start, "ZombieCount"), "Enemies: 0 / 18");
    EXPECT_EQ(Field(start, "/Player", "FPSPlayerController", "isDead"), false);
    const json shot = json::parse(Read(after));
    EXPECT_EQ(Field(shot, "/GameController", "GameControllerScript", "EnemiesKilled"), 1);
    // A death raises the kills and leaves the total alone.
    EXPECT_EQ(Field(shot, "/GameController", "GameControllerScript", "TotalEnemies"), 18);
}

TEST_F(CheckpointSceneTest, EveryLevelPlayedReturnsToTheMenu) {
    // A stored 10 lies past the last section, so the scene gives way to the menu within five
    // frames instead of opening a level.
    Play(10, "", 5);
    EXPECT_EQ(Dump()["activeScene"], 0);
}

}  // namespace
}  // namespace uf
