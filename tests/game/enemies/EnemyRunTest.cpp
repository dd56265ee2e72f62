// Fights played through the game binary on small real scenes and on the environment scene:
// scripted hits, the log, the state dump and the save file.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/HeadlessRun.h"

namespace uf {
namespace {

using nlohmann::json;

// Each test here plays whole runs of the game and then reads what the run left behind: the
// returned log, and the state dump.
class EnemyRunTest : public HeadlessRun {
protected:
    // A script is written to play.txt and passed on only when there is one; otherwise nothing is
    // scripted. The exit code is checked with EXPECT because gtest's ASSERT macros need a void
    // function, so the caller still gets the log of a failed run.
    std::string Fight(const std::string& scene, int frames, const std::string& script = "") {
        int code = 0;
        std::string args = "--scene tests/scenes/enemies/" + scene + " --frames " + std::to_string(frames);
        if (!script.empty()) args += " --input " + Write("play.txt", script);
        const std::string log = Run(args, code);
        EXPECT_EQ(code, 0) << log;
        return log;
    }
};

TEST_F(EnemyRunTest, TheTenthBodyHitKillsASoldierAndAHeadHitKillsAtOnceWithAHeadshot) {
    std::string script;
    for (int i = 0; i < 9; ++i)
        script += "@frame " + std::to_string(10 + i) + " call /S1:AISoldierScript OnGetHit 10\n";
    // The first run ends at frame 30, after the nine hits on frames 10 to 18: 9 x 10 leaves 10
    // health. The second run plays the same hits from the start, because the script is only added
    // to.
    Fight("soldierfight.json", 30, script);
    EXPECT_EQ(Field(Dump(), "/S1", "AISoldierScript", "health"), 10.0) << "nine body hits leave it standing";
    // The tenth hit takes /S1 to zero with no headshot, while the single hit of 100 on /S2 is the
    // one headshot expected below.
    script += "@frame 40 call /S1:AISoldierScript OnGetHit 10\n";
    script += "@frame 41 call /S2:AISoldierScript OnGetHit 100\n";
    const std::string log = Fight("soldierfight.json", 200, script);
    EXPECT_EQ(Count(log, "OnHeadShot\n"), 1) << log;
    const json dump = Dump();
    EXPECT_EQ(Field(dump, "/GameController", "GameControllerScript", "TotalEnemies"), 3);
    EXPECT_EQ(Field(dump, "/GameController", "GameControllerScript", "EnemiesKilled"), 2);
    EXPECT_EQ(dump["statics"]["GameControllerScript.HeadShotCount"], 1);
    EXPECT_EQ(FindObject(dump["objects"], "/S1"), nullptr) << "removed 2.5 s after death";
    EXPECT_EQ(FindObject(dump["objects"], "/S2"), nullptr);
    EXPECT_NE(FindObject(dump["objects"], "/Guard"), nullptr);
    EXPECT_EQ(Count(log, "needs two patrol points"), 1) << "the guard with one point says so once";
}

TEST_F(EnemyRunTest, SoldiersThatSpotThePlayerShootItDownAndTheLevelFails) {
    // No script here: 900 frames go by without the player doing anything, so the soldiers have to
    // find and kill it by themselves.
    const std::string log = Fight("soldierfight.json", 900);
    EXPECT_EQ(Count(log, "Level failed\n"), 1) << log;
    EXPECT_EQ(Field(Dump(), "/Player", "FPSPlayerController", "isDead"), true);
}

TEST_F(EnemyRunTest, ADogBitesAtOnceAndEvery1_4SecondsWhileThePlayerStaysInItsZone) {
    struct Case {
        int frames;
        int bites;
    };
    // The frame counts lie on both sides of each bite. At 60 frames a second 1.4 s is 84 frames,
    // so after a bite in the first frames the second falls between 80 and 90 and the third between
    // 165 and 175.
    for (const Case c : {Case{1, 0}, Case{80, 1}, Case{90, 2}, Case{165, 2}, Case{175, 3}}) {
        const std::string log = Fight("dogs.json", c.frames);
        EXPECT_EQ(Count(log, "Player Gets Attacked\n"), c.bites) << c.frames << " frames\n" << log;
    }
    // The dump is that of the last case, with three bites. Each takes 1 or 2 points, so health
    // must lie from 94 to 97.
    const int health = Field(Dump(), "/Player", "FPSPlayerController", "health");
    EXPECT_GE(health, 100 - 3 * 2);
    EXPECT_LE(health, 100 - 3 * 1);
}

TEST_F(EnemyRunTest, KillingEveryChosenZombieOfAStreetsLevelCompletesItAndStoresTheProgress) {
    // Must be written before the run starts: the stored 2 has to become 3 for the check on the
    // saved progress to mean anything.
    Write("prefs.json", R"({"format": 1, "int": {"Env0LevelCleared": 2}})");
    std::string script;
    for (int z = 1; z <= 24; ++z)  // the zombies not chosen are switched off and take nothing
        script += "@frame 60 call /Zombies/Z" + std::to_string(z) + ":ZombieAI ApplyDamage 100\n";
    int code = 0;
    // Run is called directly because Fight would add a test scene to the arguments.
    const std::string log = Run("--start 2 --frames 240 --input " + Write("kill.txt", script), code);
    ASSERT_EQ(code, 0) << log;
    EXPECT_EQ(Count(log, "Zombie Got Activated\n"), 2);
    EXPECT_EQ(Count(log, "Level complete\n"), 1) << log;
    const json dump = Dump();
    EXPECT_EQ(Field(dump, "/GameController", "GameControllerScript", "EnemiesKilled"), 2);
    EXPECT_EQ(dump["prefs"]["int"]["Env0LevelCleared"], 3);
    EXPECT_EQ(Field(dump, "/GameController/HUD/ZombieCount", "Text", "text"), "Enemies: 2 / 2");
}

}  // namespace
}  // namespace uf
