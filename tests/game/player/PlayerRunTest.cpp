// The player played through the game binary in the real level scenes: touch, mouse and
// keyboard drive the same body and camera.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/vec3.hpp>

#include "tests/game/HeadlessRun.h"

namespace uf {
namespace {

using nlohmann::json;

class PlayerRunTest : public HeadlessRun {
protected:
    json Run(const std::string& scriptText, int frames, const std::string& scene = "--start 2") {
        const std::string script = Write("input.txt", scriptText);
        int code = 0;
        log = HeadlessRun::Run(scene + " --frames " + std::to_string(frames) + " --input " + script, code);
        EXPECT_EQ(code, 0) << log;
        return Dump();
    }
    static glm::vec3 Position(const json& dump, const std::string& path) {
        const json* o = FindObject(dump["objects"], path);
        if (!o) return glm::vec3(NAN);
        const json& p = (*o)["position"];
        return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
    }
    static json Camera(const json& dump, const std::string& field) {
        return Field(dump, "/Player/Main Camera", "FPSCameraController", field);
    }
    std::string log;
};

// The environment scene puts the player at z -34, facing +z down the street.
constexpr float kStartZ = -34.0f;

TEST_F(PlayerRunTest, AJoystickDragWalksThePlayerForwardDownTheStreet) {
    // Full travel forward (the stick's radius is 70 canvas units) for one second of walking.
    const json dump =
        Run("@frame 10 touch begin 1 200 200\n"
            "@frame 11 touch move 1 200 290\n"
            "@frame 71 touch end 1\n",
            100);
    const glm::vec3 at = Position(dump, "/Player");
    EXPECT_NEAR(at.z - kStartZ, 4.0f, 0.15f) << log;
    EXPECT_NEAR(at.x, 0.0f, 0.01f);
    EXPECT_EQ(Field(dump, "/Player", "FPSPlayerController", "inputs")["usingMobileInputs"], true);
}

TEST_F(PlayerRunTest, ASwipeOnTheRightOfTheScreenTurnsTheView) {
    // 50 px right in one frame: 50 × sensitivity 2 / 10 = 10 degrees.
    const json dump =
        Run("@frame 10 touch begin 1 900 400\n"
            "@frame 11 touch move 1 950 400\n"
            "@frame 12 touch end 1\n",
            80);
    EXPECT_NEAR(Camera(dump, "targetYaw").get<float>(), 10.0f, 1e-3f);
    EXPECT_NEAR(Camera(dump, "yaw").get<float>(), 10.0f, 0.01f);  // smoothed there within a second
    EXPECT_NEAR(FindObject(dump["objects"], "/Player")->at("rotation")[1].get<float>(), 10.0f, 0.01f);
}

TEST_F(PlayerRunTest, WasdAndTheMouseDriveTheSamePlayer) {
    // D strafes right for half a second, then the mouse turns 90 degrees (600 px × 0.15) and W
    // walks half a second along the new heading.
    const json dump =
        Run("@frame 10 key down D\n"
            "@frame 40 key up D\n"
            "@frame 45 mouse move 600 0\n"
            "@frame 70 key down W\n"
            "@frame 100 key up W\n",
            130);
    const glm::vec3 at = Position(dump, "/Player");
    EXPECT_NEAR(at.x, 2.0f + 2.0f, 0.15f) << log;
    EXPECT_NEAR(at.z, kStartZ, 0.15f);
    EXPECT_NEAR(Camera(dump, "targetYaw").get<float>(), 90.0f, 1e-3f);
    EXPECT_EQ(Field(dump, "/Player", "FPSPlayerController", "inputs")["usingMobileInputs"], false);
}

TEST_F(PlayerRunTest, WallsAndPropsStopThePlayer) {
    // Ten seconds of running straight down the street's left side ends at the buildings' wall or
    // a prop, never through it, and never below the road.
    const json dump =
        Run("@frame 5 mouse move -400 0\n"  // turn 60 degrees left, towards the buildings
            "@frame 6 key down W\n"
            "@frame 7 key down LeftShift\n",
            600);
    const glm::vec3 at = Position(dump, "/Player");
    EXPECT_GT(at.x, -9.0f) << "walked through the buildings: " << at.x;
    EXPECT_GT(at.y, -0.05f);
    EXPECT_LT(at.y, 0.5f);
}

TEST_F(PlayerRunTest, AutoFireShootsWhileTheSightsRestOnAnEnemyOnly) {
    const std::string d1 = (dir / "near.json").string(), d2 = (dir / "far.json").string(),
                      d3 = (dir / "wall.json").string(), d4 = (dir / "off.json").string();
    Run("@frame 5 tap /Player/Controls/AutoFire\n"
        "@frame 20 dump " +
            d1 +
            "\n"  // the head 14 m ahead: fire
            "@frame 21 move /Head 0 1.6 20\n"
            "@frame 30 dump " +
            d2 +
            "\n"  // 20 m: a head that far is not worth a shot
            "@frame 31 move /Head 40 1.6 20\n"
            "@frame 32 press /TestButtons/Fire\n"
            "@frame 40 dump " +
            d3 +
            "\n"  // the wall, fire held: auto fire lets go
            "@frame 41 tap /Player/Controls/AutoFire\n"
            "@frame 50 dump " +
            d4 + "\n",  // off: the held button fires alone
        60, "--scene tests/scenes/player/range.json");
    auto shooting = [this](const std::string& file) {
        return Field(json::parse(Read(file)), "/Player", "FPSPlayerController", "inputs")["shootInput"];
    };
    EXPECT_EQ(shooting(d1), true) << log;
    EXPECT_EQ(shooting(d2), false);
    EXPECT_EQ(shooting(d3), false);
    EXPECT_EQ(shooting(d4), true);
}

}  // namespace
}  // namespace uf

namespace uf {
namespace {

TEST_F(PlayerRunTest, EscapePausesTheLevelAndResumesIt) {
    const std::string paused = (dir / "paused.json").string(), resumed = (dir / "resumed.json").string();
    const json dump =
        Run("@frame 10 key down Escape\n"
            "@frame 11 key up Escape\n"
            "@frame 15 dump " +
                paused +
                "\n"
                "@frame 20 key down P\n"
                "@frame 21 key up P\n"
                "@frame 25 dump " +
                resumed +
                "\n"
                "@frame 30 key down Escape\n",
            40);
    auto pausePanel = [](const json& d) {
        const json* panel = FindObject(d["objects"], "/GameController/Screens/PausePanel");
        return panel ? panel->at("active") : json();
    };
    EXPECT_EQ(json::parse(Read(paused))["timeScale"], 0.0) << log;
    EXPECT_EQ(pausePanel(json::parse(Read(paused))), true);
    EXPECT_EQ(json::parse(Read(resumed))["timeScale"], 1.0);
    EXPECT_EQ(pausePanel(json::parse(Read(resumed))), false);
    EXPECT_EQ(dump["timeScale"], 0.0);
}

}  // namespace
}  // namespace uf
