// Scene data the controls cannot work with is refused by `check` with its place.
#include <gtest/gtest.h>

#include "tests/support/GameProcess.h"

namespace uf {
namespace {

// Runs the binary's check command on scene files and looks at its exit code and output. A scene
// with bad control data must end with code 1 and name each fault with its place, while the shipped
// scenes must end with 0.
TEST(ControlsCheckTest, BadControlDataIsRefusedWithItsPlace) {
    const test::GameResult r = test::RunGame("check tests/scenes/player/bad-controls.json");
    EXPECT_EQ(r.code, 1) << r.out;
    // Places count from 0: /objects/2/children/1/components/2 is the third component of the third
    // object's second child.
    const char* expected[] = {
        "bad-controls.json:/objects/0/components/1: walkSpeed must not be negative",
        "bad-controls.json:/objects/1/components/1: minPitch 30.000000 is above maxPitch -30.000000",
        "bad-controls.json:/objects/2/children/0/components/1: radius must be above 0",
        "bad-controls.json:/objects/2/children/1/components/2: action is not set",
    };
    // Each line is searched for separately, so their order is free.
    for (const char* line : expected) EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
}

TEST(ControlsCheckTest, TheShippedPlayerControlsAndSettingsCheckClean) {
    const test::GameResult r = test::RunGame(
        "check scenes/prefabs/player.json scenes/prefabs/controls.json scenes/prefabs/settings.json scenes/menu.json");
    EXPECT_EQ(r.code, 0) << r.out;
}

}  // namespace
}  // namespace uf
