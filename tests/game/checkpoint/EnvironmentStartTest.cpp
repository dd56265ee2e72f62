// The street level (scenes/environment.json) opens with its cutscenes' captions and puts the
// player at one of its spawn points, drawn under the run's seed.
#include <gtest/gtest.h>

#include <set>

#include "tests/game/HeadlessRun.h"

namespace uf {
namespace {

using nlohmann::json;

// Runs the level headless for a number of frames under a seed and judges it by the state dumped at
// the end and by the log. Start is one whole run from the opening, so a later moment is reached by
// asking for more frames, not by going on from the run before.
class EnvironmentStartTest : public HeadlessRun {
protected:
    json Start(int seed, int frames, std::string& log) {
        int code = 0;
        log = Run("--scene scenes/environment.json --start 2 --frames " + std::to_string(frames) + " --seed " +
                      std::to_string(seed),
                  code);
        EXPECT_EQ(code, 0) << log;
        EXPECT_EQ(log.find("error:"), std::string::npos) << log;
        return Dump();
    }
    static std::string Caption(const json& dump) {
        return Field(dump, "/GameController/HUD/CutSceneText", "Text", "text").get<std::string>();
    }
};

TEST_F(EnvironmentStartTest, TheLevelOpensWithItsCaptionsAndClearsThemAfterwards) {
    std::string log;
    EXPECT_EQ(Caption(Start(1, 60, log)), "HQ to Bravo: the street is lost. Clear it, every last one.");
    EXPECT_EQ(Caption(Start(1, 300, log)), "They have heard you. Here they come!");
    EXPECT_EQ(Caption(Start(1, 420, log)), "");
    // Start overwrites the log, so these counts are of the 420-frame run alone and not the sum of
    // three.
    EXPECT_EQ(Count(log, "CutSceneEnd\n"), 2);
    EXPECT_EQ(Count(log, "Scream here\n"), 2);
}

TEST_F(EnvironmentStartTest, ThePlayerStartsAtASpawnPointThatTheSeedDraws) {
    // Equal places fall together in the set, so its size is the number of different spawn points
    // drawn.
    std::set<std::string> places;
    for (int seed : {1, 2, 3, 4, 5}) {
        std::string log;
        const json dump = Start(seed, 3, log);
        const json at = (*FindObject(dump["objects"], "/Player"))["position"];
        bool onSpawn = false;
        // The loop walks inside the dump, which is why that run's result is held in a variable.
        for (const auto& spawn : (*FindObject(dump["objects"], "/SpawnPoints"))["children"])
            onSpawn = onSpawn || spawn["position"] == at;
        EXPECT_TRUE(onSpawn) << "seed " << seed << " put the player at " << at;
        places.insert(at.dump());
        std::string again;
        EXPECT_EQ((*FindObject(Start(seed, 3, again)["objects"], "/Player"))["position"], at)
            << "the same seed, the same place";
    }
    EXPECT_GE(places.size(), 2u) << "the spawn point is drawn, not fixed";
}

}  // namespace
}  // namespace uf
