/*
 * Checks that the game's class-wide values, read from the "statics" part of the state dump, do not
 * carry over from one Engine to the next. A first engine's values are kept as the reference, seven
 * of them are changed, and an engine built after the first is gone has to show the reference
 * again.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/app/StateDump.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/ads/AdManager.h"
#include "game/level/GameControllerScript.h"
#include "game/menu/MainMenuControllerScript.h"
#include "game/player/MoveBetweenPointsHelperScript.h"

namespace uf {
namespace {

nlohmann::json ClassValues(const Engine& engine) { return MakeStateDump(engine, nlohmann::json::object())["statics"]; }

// A new engine run starts every class-wide value of the game as a new process would, in one
// call of the registry, whatever the run before left in them.
TEST(ClassValuesTest, ANewEngineRunStartsEveryClassWideValueAfresh) {
    nlohmann::json fresh;
    {
        Engine engine;
        fresh = ClassValues(engine);
        // Comparing the two dumps alone would not notice a value absent from both, so the names
        // are checked one by one.
        for (const char* name :
             {"MainMenuControllerScript.GameEnviroment", "MainMenuControllerScript.SelectedLevel",
              "MoveBetweenPointsHelperScript.LevelToRestartFrom", "AdManager.firstTime", "AdManager.InGameReward",
              "GameControllerScript.HeadShotCount", "GameControllerScript.AdCounter", "AdManager.admanagerInstance"})
            EXPECT_TRUE(fresh.contains(name)) << name;
        MainMenuControllerScript::GameEnviroment = 1;
        MainMenuControllerScript::SelectedLevel = 7;
        MoveBetweenPointsHelperScript::LevelToRestartFrom = 4;
        AdManager::firstTime = !AdManager::firstTime;
        AdManager::InGameReward = !AdManager::InGameReward;
        GameControllerScript::HeadShotCount = 3;
        GameControllerScript::AdCounter = 2;
        // Shows that the dump follows the changes; otherwise the equality below would prove
        // nothing.
        EXPECT_NE(ClassValues(engine), fresh);
    }
    Engine next;
    EXPECT_EQ(ClassValues(next), fresh);
    EXPECT_EQ(MainMenuControllerScript::SelectedLevel, 0);
    EXPECT_TRUE(AdManager::firstTime);
}

}  // namespace
}  // namespace uf
