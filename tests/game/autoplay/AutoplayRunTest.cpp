// The autoplay bot through the game binary: it starts in the menu with an empty store, plays as
// a player does and leaves its figures in the report and its progress in the store.
#include <gtest/gtest.h>

#include "tests/game/HeadlessRun.h"

namespace uf {
namespace {

class AutoplayRunTest : public HeadlessRun {
protected:
    json Report() const { return json::parse(Read(dir / "report.json")); }
    std::string Autoplay(const std::string& args, int& code) {
        return Run("--autoplay --autoplay-report " + (dir / "report.json").string() + " " + args, code);
    }
};

TEST_F(AutoplayRunTest, TheBotClearsTheFirstStreetLevelFromAnEmptyStoreAndTheStoreHoldsWhatItEarned) {
    int code = 0;
    const std::string log = Autoplay("--autoplay-levels 1", code);
    ASSERT_EQ(code, 0) << log;
    EXPECT_EQ(log.find("error:"), std::string::npos) << log;

    const json report = Report();
    ASSERT_EQ(report["levels"].size(), 1u) << log;
    EXPECT_EQ(Dump()["activeScene"], 0) << "back in the menu, the bot quit";
    const json& first = report["levels"][0];
    EXPECT_EQ(first["mode"], "environment");
    EXPECT_EQ(first["environment"], 0);
    EXPECT_EQ(first["level"], 1);
    EXPECT_EQ(first["result"], "cleared");
    EXPECT_GT(first["enemies"].get<int>(), 0);
    EXPECT_EQ(first["kills"], first["enemies"]);
    EXPECT_EQ(first["coinsEarned"], 50 * first["enemies"].get<int>());
    EXPECT_GT(first["time"].get<double>(), 0.0);
    EXPECT_GE(first["shotsFired"].get<int>(), first["shotsHit"].get<int>());
    EXPECT_GT(first["shotsHit"].get<int>(), 0);

    EXPECT_EQ(report["summary"]["cleared"], 1);
    const json store = Dump()["prefs"]["int"];
    EXPECT_EQ(store["Env0LevelCleared"], 1);
    EXPECT_EQ(store["Coins"], first["coinsEarned"]) << "the wallet holds what the level paid";
}

TEST_F(AutoplayRunTest, EveryLevelSceneRunsUnderTheBotForMinutesWithoutAnError) {
    for (const int scene : {1, 2, 3}) {
        // The menu would have marked the service pistol owned; the scene is started directly.
        Write("prefs.json", R"({"format": 1, "int": {"Weapon4": 1}})");
        int code = 0;
        const std::string log = Autoplay("--start " + std::to_string(scene) + " --seconds 150", code);
        ASSERT_EQ(code, 0) << log;
        EXPECT_EQ(log.find("error:"), std::string::npos) << "scene " << scene << "\n" << log;
        const json report = Report();
        ASSERT_GE(report["levels"].size(), 1u) << "scene " << scene << "\n" << log;
        EXPECT_EQ(report["levels"][0]["scene"], scene);
        EXPECT_EQ(report["levels"][0]["result"], "cleared") << "scene " << scene << "\n" << log;
    }
}

// Soldiers who stand behind a tent's corner, out of sight a few metres off, firing into the tent:
// the bot used to wait there for ever (and aim at chests hidden behind a roof with a head in
// plain view); it goes round now, and shoots at what shows. A newcomer under this seed gave up
// on two of the camp's first three levels.
TEST_F(AutoplayRunTest, TheBotFightsThroughTheSoldiersCampWithoutGivingUp) {
    Write("prefs.json", R"({"format": 1, "int": {"Weapon2": 1, "Weapon3": 1, "Weapon4": 1, "Weapon5": 1,
                                                 "Weapon6": 1, "LastPurchasedGunID": 6}})");
    int code = 0;
    const std::string log =
        Autoplay("--scene " + std::string(UF_SOURCE_DIR) +
                     "/scenes/soldiers.json --start 2 --autoplay-levels 3 --autoplay-skill 0 --seed 3",
                 code);
    ASSERT_EQ(code, 0) << log;
    EXPECT_EQ(log.find("autoplay: gives up"), std::string::npos) << log;
    const json report = Report();
    ASSERT_EQ(report["levels"].size(), 3u) << log;
    EXPECT_GE(report["summary"]["cleared"].get<int>(), 2) << log;
}

TEST_F(AutoplayRunTest, AReportWithoutTheBotIsRefused) {
    const test::GameResult alone = test::RunGame("--headless --autoplay-report x.json");
    EXPECT_EQ(alone.code, 2);
    EXPECT_NE(alone.out.find("--autoplay-report: only with --autoplay"), std::string::npos) << alone.out;
    for (const std::string args : {"--headless --autoplay --autoplay-report", "--headless --autoplay-levels 2",
                                   "--headless --autoplay --autoplay-levels 0"}) {
        const test::GameResult r = test::RunGame(args);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_NE(r.out.find("undeadfront: --autoplay-"), std::string::npos) << args << "\n" << r.out;
    }
}

TEST_F(AutoplayRunTest, AReportThatCannotBeWrittenIsAnErrorInTheLogAndTheRunGoesOn) {
    int code = 0;
    const std::string log =
        Run("--autoplay --start 2 --seconds 30 --autoplay-report " + (dir / "no/such/dir/r.json").string(), code);
    EXPECT_EQ(code, 0);
    EXPECT_NE(log.find("error: autoplay: cannot write the report"), std::string::npos) << log;
}

}  // namespace
}  // namespace uf
