// The packs behind the campaign's doors (scenes/checkpoint.json), played through the game
// binary: once the door is open every beast of the pack comes out to the player, so the wave
// they belong to can be cleared from its checkpoint.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "tests/game/HeadlessRun.h"

namespace uf {
namespace {

using nlohmann::json;

struct Pack {
    int level;          // the stored section (0-based) the pack's checkpoint belongs to
    const char* wave;   // the checkpoint's wave
    const char* door;   // under /Doors
    double x, z;        // where the player stands at that checkpoint
    const char* body;   // the moving body under each member ("" for the member itself)
    std::vector<std::string> members;
};

void PrintTo(const Pack& pack, std::ostream* os) { *os << pack.door; }

class PackTest : public HeadlessRun, public ::testing::WithParamInterface<Pack> {};

TEST_P(PackTest, EveryMemberComesOutToThePlayerOnceTheDoorIsOpen) {
    const Pack& pack = GetParam();
    Write("prefs.json", R"({"format": 1, "int": {"LevelToRestartFrom": )" + std::to_string(pack.level) + "}}");
    // After the level's opening the player is put at the checkpoint, the wave comes on and the
    // door opens, as on arrival there; 8 s later the pack must stand round the player.
    const std::string at = std::to_string(pack.x) + " 0 " + std::to_string(pack.z);
    const std::string script = "@frame 420 call /CheckpointMover:MoveBetweenPointsHelperScript StopMoving\n"
                               "@frame 420 move /Player " + at + "\n"
                               "@frame 420 call " + std::string(pack.wave) + " SetActive true\n"
                               "@frame 420 call /Doors/" + pack.door + ":Door OpenDoor\n";
    int code = 0;
    const std::string log =
        Run("--scene scenes/checkpoint.json --start 1 --frames 900 --input " + Write("play.txt", script), code);
    ASSERT_EQ(code, 0) << log;
    EXPECT_EQ(log.find("error:"), std::string::npos) << log;
    const json dump = Dump();
    for (const std::string& member : pack.members) {
        const std::string path = std::string(pack.wave) + "/" + member + pack.body;
        const json* body = FindObject(dump["objects"], path);
        ASSERT_NE(body, nullptr) << path;
        const double dx = (*body)["position"][0].get<double>() - pack.x;
        const double dz = (*body)["position"][2].get<double>() - pack.z;
        EXPECT_LT(std::hypot(dx, dz), 3.0) << path << " did not come out to the player: " << (*body)["position"];
    }
}

// The shop's player stands where the walk from the checkpoint before stops at the trigger: from
// there the shop's front walls hide the inside of the shop.
INSTANTIATE_TEST_SUITE_P(
    Doors, PackTest,
    ::testing::Values(Pack{1, "/Levels/Level2/CP3/Wave", "YardKennel", 12, 4, "/Dog", {"Dog1", "Dog2", "Dog3"}},
                      Pack{6, "/Levels/Level7/CP3/Wave", "Shutter", 48.1, 138.6, "", {"P1", "P2", "P3"}},
                      Pack{8, "/Levels/Level9/CP2/Wave", "DepotKennel", 118, 113, "/Dog", {"Dog1", "Dog2", "Dog3"}}),
    [](const ::testing::TestParamInfo<Pack>& info) { return std::string(info.param.door); });

}  // namespace
}  // namespace uf
