// A level played through the game binary, as tools and CI run it: scripted kills, taps and keys,
// the log, the state dump and the save file.
#include <gtest/gtest.h>

#include "tests/game/HeadlessRun.h"

namespace uf {
namespace {

using nlohmann::json;

class HeadlessLevelRunTest : public HeadlessRun {};

TEST_F(HeadlessLevelRunTest, AStreetsLevelIsClearedPaidAndStored) {
    // With two levels cleared the street rule's base count is 2 and its range is 2 to 2, so the
    // level has exactly two enemies under any seed and the two scripted deaths complete it.
    Write("prefs.json", R"({"format": 1, "int": {"Env0LevelCleared": 2, "Coins": 40}})");
    // The head shot falls between the two deaths to show that it is counted on its own:
    // HeadShotCount becomes 1, while EnemiesKilled stays at the two deaths.
    const std::string script = Write("play.txt",
                                     "@frame 10 call /GameController:GameControllerScript OnZombieDeath\n"
                                     "@frame 11 call /GameController:GameControllerScript OnHeadShot\n"
                                     "@frame 12 call /GameController:GameControllerScript OnZombieDeath\n");
    int code = 0;
    const std::string log =
        Run("--scene tests/scenes/level/streets.json --start 2 --frames 300 --input " + script, code);
    ASSERT_EQ(code, 0) << log;
    // The log has to open with the street rule's "2", directly followed by the first zombie coming
    // on.
    EXPECT_EQ(log.rfind("2\nZombie Got Activated\n", 0), 0u) << log;
    EXPECT_EQ(Count(log, "Zombie Got Activated\n"), 2);
    EXPECT_EQ(Count(log, "Level complete\n"), 1);
    const json dump = Dump();
    EXPECT_EQ(dump["statics"]["MainMenuControllerScript.SelectedLevel"], 2);
    EXPECT_EQ(dump["statics"]["MoveBetweenPointsHelperScript.LevelToRestartFrom"], 0);
    EXPECT_EQ(dump["statics"]["GameControllerScript.HeadShotCount"], 1);
    // The 40 coins stored before the run plus the 100 paid for the level, the same 100 the
    // completion screen shows.
    EXPECT_EQ(dump["prefs"]["int"]["Coins"], 140);
    EXPECT_EQ(dump["prefs"]["int"]["Env0LevelCleared"], 3);
    EXPECT_EQ(Field(dump, "/GameController", "GameControllerScript", "EnemiesKilled"), 2);
    EXPECT_EQ(Field(dump, "/LevelComplete/Coins", "Text", "text"), "100");
    EXPECT_EQ(Field(dump, "/HUD/ZombieCount", "Text", "text"), "Enemies: 2 / 2");
    // Read from the save file rather than the dump, since this is about what the run leaves on
    // disk.
    EXPECT_FALSE(json::parse(Read(dir / "prefs.json"))["int"].contains("LevelToRestartFrom"))
        << "a street level leaves the checkpoint campaign where it was";
}

TEST_F(HeadlessLevelRunTest, TheLevelScreensButtonsAndKeysWorkFromTheScript) {
    const std::string script = Write("buttons.txt",
                                     "@frame 5 tap /Screens/Pause\n"
                                     "@frame 20 tap /Screens/Resume\n"
                                     "@frame 30 call /Player:FPSPlayerController ApplyDamage 100\n");
    int code = 0;
    const std::string log =
        Run("--scene tests/scenes/level/streets.json --start 2 --frames 60 --input " + script, code);
    ASSERT_EQ(code, 0) << log;
    EXPECT_EQ(Count(log, "Paused\n"), 1) << log;
    EXPECT_EQ(Count(log, "Resumed\n"), 1);
    // The player dies at frame 30 and the run ends at frame 60, before the delay between death and
    // the failed screen is over.
    EXPECT_EQ(Count(log, "Level failed\n"), 0) << "1.5 s have not passed";

    // The second run leaves 270 frames between the death and the key, enough for the delayed
    // failure to happen and stop time before C is pressed.
    const std::string death = Write("death.txt",
                                    "@frame 30 call /Player:FPSPlayerController ApplyDamage 100\n"
                                    "@frame 300 key down C\n");
    const std::string log2 =
        Run("--scene tests/scenes/level/streets.json --start 2 --frames 320 --input " + death, code);
    EXPECT_EQ(Count(log2, "Level failed\n"), 1) << log2;
    EXPECT_EQ(Count(log2, "Level failed delayed\n"), 1);
    // Run has written a new dump by now, so this reads the second run's end state: time is still
    // stopped after the level was completed.
    EXPECT_EQ(Dump()["timeScale"], 0.0);
    EXPECT_EQ(Count(log2, "Level complete\n"), 1) << "the C key completes even a frozen level";
}

TEST_F(HeadlessLevelRunTest, TheRunRepeatsByteForByteUnderItsSeed) {
    const std::string args = "--scene tests/scenes/level/area51.json --start 2 --frames 120 --seed 11";
    int code = 0;
    const std::string first = Run(args, code);
    // Kept in memory before the next Run, which writes its own dump over the same file.
    const std::string firstDump = Read(dir / "dump.json");
    EXPECT_EQ(Run(args, code), first);
    EXPECT_EQ(Read(dir / "dump.json"), firstDump);
    // Both seeds are fixed, so whether their selections differ is settled once and cannot vary
    // between runs.
    Run("--scene tests/scenes/level/area51.json --start 2 --frames 120 --seed 12", code);
    EXPECT_NE(Field(Dump(), "/GameController", "GameControllerScript", "EnemiesSelected"),
              Field(json::parse(firstDump), "/GameController", "GameControllerScript", "EnemiesSelected"))
        << "another seed picks other zombies";
}

}  // namespace
}  // namespace uf
