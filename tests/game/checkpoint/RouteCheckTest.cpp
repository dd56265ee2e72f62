// Scene data that would break the checkpoint mover is refused by `check`, with its place.
#include <gtest/gtest.h>

#include <functional>

#include "tests/game/HeadlessRun.h"

namespace uf {
namespace {

using nlohmann::json;

// Two levels of two checkpoints, the closing level's one and the closing place.
json Route() {
    // The order of this array matters: the places take 0 to 5, the checkpoint 6 and the mover 7,
    // and both Mover and the expected fault places use those numbers. A new object belongs at the
    // end.
    json objects = json::array();
    for (const char* id : {"a0", "a1", "b0", "b1", "c0", "never"}) objects.push_back({{"id", id}, {"name", id}});
    // The collider is component 0 and the script component 1: the trigger case spoils the first,
    // yet the fault is reported at the second.
    objects.push_back(
        {{"id", "cp"},
         {"name", "Checkpoint"},
         {"components",
          {{{"type", "BoxCollider"}, {"isTrigger", true}}, {{"type", "DestinationScript"}, {"MVPHS", "@mover"}}}}});
    // The levels hold 2 + 2 + 1 = 5 checkpoint objects and the route 6 places, as "never" closes
    // the route and belongs to no level.
    objects.push_back({{"id", "mover"},
                       {"name", "Mover"},
                       {"components",
                        {{{"type", "MoveBetweenPointsHelperScript"},
                          {"MoveLocations", {"@a0", "@a1", "@b0", "@b1", "@c0", "@never"}},
                          {"LevelGObjs", {{{"GO", {"@a0", "@a1"}}}, {{"GO", {"@b0", "@b1"}}}, {{"GO", {"@c0"}}}}}}}}});
    return {{"format", 1}, {"objects", objects}};
}

// Returns a reference into the scene, so a case that writes through it changes the scene itself.
json& Mover(json& scene) { return scene["objects"][7]["components"][0]; }

class RouteCheckTest : public HeadlessRun {};

// Shows that the unspoilt route passes, so a refusal in the next test comes from the one thing its
// case changed.
TEST_F(RouteCheckTest, TheSmallRouteIsSound) {
    const std::string file = Write("route.json", Route().dump());
    const test::GameResult r = test::RunGame("check " + file);
    EXPECT_EQ(r.code, 0) << r.out;
}

TEST_F(RouteCheckTest, FaultsThatBreakTheMoverAreRefusedWithTheirPlace) {
    struct Case {
        const char* name;
        std::function<void(json&)> spoil;
        std::string place;
        std::string reason;
    };
    const std::string mover = "/objects/7/components/0";
    // The route needs exactly one place more than there are checkpoint objects. A sixth object
    // makes it 6 for 6, and erasing the closing place makes it 5 for 5; both are refused.
    const std::vector<Case> cases = {
        {"no route", [](json& s) { Mover(s)["MoveLocations"] = json::array(); }, mover + "/MoveLocations",
         "MoveLocations is empty"},
        {"no levels", [](json& s) { Mover(s)["LevelGObjs"] = json::array(); }, mover + "/LevelGObjs",
         "LevelGObjs needs at least one level"},
        {"a level without objects", [](json& s) { Mover(s)["LevelGObjs"][1]["GO"] = json::array(); },
         mover + "/LevelGObjs/1/GO", "level 1 has no checkpoint objects"},
        {"a level with an empty place", [](json& s) { Mover(s)["LevelGObjs"][0]["GO"][1] = nullptr; },
         mover + "/LevelGObjs/0/GO/1", "level 0 checkpoint object 1 is not set"},
        {"one checkpoint too many", [](json& s) { Mover(s)["LevelGObjs"][0]["GO"].push_back("@a0"); },
         mover + "/MoveLocations", "MoveLocations has 6 places for 6 checkpoint objects"},
        {"no closing place", [](json& s) { Mover(s)["MoveLocations"].erase(5); }, mover + "/MoveLocations",
         "MoveLocations has 5 places for 5 checkpoint objects"},
        {"a test level that does not exist",
         [](json& s) {
             Mover(s)["Test"] = true;
             // The levels are 0 to 2, so 3 is the first number out of range.
             Mover(s)["TestLevel"] = 3;
         },
         mover, "TestLevel 3 is not a level of LevelGObjs"},
        {"a checkpoint without a trigger", [](json& s) { s["objects"][6]["components"][0]["isTrigger"] = false; },
         "/objects/6/components/1", "DestinationScript needs a trigger collider"},
    };
    for (const Case& c : cases) {
        // A new route for each case, so that faults do not add up.
        json scene = Route();
        c.spoil(scene);
        const std::string file = Write("spoilt.json", scene.dump());
        const test::GameResult r = test::RunGame("check " + file);
        EXPECT_EQ(r.code, 1) << c.name << "\n" << r.out;
        // Looks for file, place and reason as one piece of the output, so other messages may stand
        // beside it, but the right reason at the wrong place fails.
        EXPECT_NE(r.out.find(file + ":" + c.place + ": " + c.reason), std::string::npos) << c.name << "\n" << r.out;
    }
}

}  // namespace
}  // namespace uf
