// A level scene started by its file (`--scene forest.json --start 2`) plays as the environment
// that file is in the menu's list: its rule reads that environment's progress and its
// completions count there. It used to play as whatever environment the menu held (the first),
// so the forest started at the streets' level and paid its progress into theirs.
#include <gtest/gtest.h>

#include "tests/game/HeadlessRun.h"

namespace uf {
namespace {

class EnvironmentFromSceneTest : public HeadlessRun {};

TEST_F(EnvironmentFromSceneTest, AStartedSceneFilePlaysAsItsOwnEnvironment) {
    const struct {
        const char* file;
        int environment;
    } cases[] = {{"environment.json", 0}, {"forest.json", 1}, {"area51.json", 2}, {"soldiers.json", 3}};
    for (const auto& c : cases) {
        // Four levels of this environment cleared, none of any other.
        Write("prefs.json",
              R"({"format": 1, "int": {"Weapon4": 1, "Env)" + std::to_string(c.environment) + R"(LevelCleared": 4}})");
        int code = 0;
        const std::string log =
            Run(std::string("--scene ") + UF_SOURCE_DIR + "/scenes/" + c.file + " --start 2 --seconds 3", code);
        ASSERT_EQ(code, 0) << c.file << "\n" << log;
        const json dump = Dump();
        EXPECT_EQ(dump["statics"]["MainMenuControllerScript.GameEnviroment"], c.environment) << c.file;
        if (c.environment <= 1) {  // the street rule plays the level after the cleared ones
            EXPECT_EQ(Field(dump, "/GameController/HUD/LevelNumber", "Text", "text"), "Level: 5") << c.file;
        }
    }
    // A file the menu does not list keeps the menu's environment.
    Write("prefs.json", R"({"format": 1, "int": {"Weapon4": 1}})");
    int code = 0;
    Run(std::string("--scene ") + UF_SOURCE_DIR + "/tests/scenes/autoplay/throw.json --start 2 --frames 2", code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(Dump()["statics"]["MainMenuControllerScript.GameEnviroment"], 0);
}

}  // namespace
}  // namespace uf
