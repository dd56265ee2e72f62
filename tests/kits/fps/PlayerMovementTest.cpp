/*
 * Plays simulated keys, touches and mouse movement into a loaded player scene and checks where the
 * player and the camera end up. Each test calls Load before anything else, feeds input in (mostly
 * through the callback given to Frame), lets frames run, then compares positions or angles with
 * values worked out from speed and time. Sixty frames count as one second. Held input lasts until
 * a later callback changes it, so a key pressed once keeps the player walking.
 */
#include <cmath>

#include "engine/input/Input.h"
#include "kits/fps/FPSJoystick.h"
#include "tests/kits/fps/PlayerFixture.h"

namespace uf {

class PlayerMovementTest : public PlayerFixture {};

TEST_F(PlayerMovementTest, WKeyWalksForwardAtWalkSpeedOnTheGround) {
    Load();
    Frames(10);  // settles on the floor
    const glm::vec3 start = PlayerPosition();
    Frame([](InputState& s) { s.SetKey(KeyCode::W, true); });
    EXPECT_FALSE(Player()->inputs.usingMobileInputs);  // a key makes it desktop play
    // The frame that pressed the key counts too: 1 + 59 frames make the full second.
    Frames(59);
    const glm::vec3 end = PlayerPosition();
    EXPECT_NEAR(end.z - start.z, 4.0f, 0.1f);  // one second at walkSpeed 4
    EXPECT_NEAR(end.x, start.x, 1e-3f);
    EXPECT_NEAR(end.y, 0.0f, 0.1f);  // stays on the floor (its skin apart)
    EXPECT_TRUE(Player()->isGrounded());
}

TEST_F(PlayerMovementTest, RunningIsFasterAndAWallStopsThePlayer) {
    Load();
    Frames(10);
    Frame([](InputState& s) {
        s.SetKey(KeyCode::W, true);
        s.SetKey(KeyCode::LeftShift, true);
    });
    Frames(29);
    EXPECT_TRUE(Player()->isRunning());
    // z is compared directly, with no start subtracted, so this holds only while the player starts
    // at about z 0.
    EXPECT_NEAR(PlayerPosition().z, 3.5f, 0.15f);  // half a second at runSpeed 7
    Frames(120);                                   // the wall's face is at z 7.5; the capsule's radius keeps it off
    EXPECT_LT(PlayerPosition().z, 7.5f - 0.39f);
    // The lower bound shows that the player did get to the wall: 120 frames at speed 7 would cover
    // 14 units, so stopping between 6.9 and 7.11 is the wall's doing.
    EXPECT_GT(PlayerPosition().z, 6.9f);
}

TEST_F(PlayerMovementTest, JumpRisesByJumpHeightAndLandsAgain) {
    Load();
    Frames(10);
    const float ground = PlayerPosition().y;
    Frame([](InputState& s) { s.SetKey(KeyCode::Space, true); });
    Frame([](InputState& s) { s.SetKey(KeyCode::Space, false); });
    float highest = ground;
    // The peak falls somewhere in mid-flight, so the height is sampled after each frame. The forty
    // frames, two thirds of a second, must cover both rise and fall for the landing checks below.
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        highest = std::max(highest, PlayerPosition().y);
    }
    EXPECT_NEAR(highest - ground, 1.0f, 0.08f);
    EXPECT_NEAR(PlayerPosition().y, ground, 0.1f);
    EXPECT_TRUE(Player()->isGrounded());
}

TEST_F(PlayerMovementTest, MovementFollowsTheCameraYaw) {
    Load();
    Frames(10);
    Cam()->targetYaw = 90.0f;  // facing +x
    // Lets the camera take up the new yaw before the start position is read.
    Frames(1);
    const glm::vec3 start = PlayerPosition();
    HoldKey(KeyCode::W, 30);
    EXPECT_NEAR(PlayerPosition().x - start.x, 2.0f, 0.1f);
    EXPECT_NEAR(PlayerPosition().z, start.z, 0.01f);
    EXPECT_NEAR(Object("/Player")->transform()->eulerAngles().y, 90.0f, 0.01f);
}

TEST_F(PlayerMovementTest, JoystickDragWalksAndReleaseStops) {
    Load();
    Frames(10);
    // The base floats to the finger at (150, 200); 80 px up is full travel forward.
    Frame([](InputState& s) { s.TouchBegin(1, {150, 200}); });
    Frame([](InputState& s) { s.TouchMove(1, {150, 280}); });
    ASSERT_NE(FPSJoystick::Instance, nullptr);
    EXPECT_NEAR(FPSJoystick::Instance->inputVector.z, 1.0f, 1e-4f);
    EXPECT_TRUE(Player()->inputs.usingMobileInputs);
    // Read once the knob is at full travel, so all 60 frames below run at walk speed 4.
    const glm::vec3 start = PlayerPosition();
    Frames(60);
    EXPECT_NEAR(PlayerPosition().z - start.z, 4.0f, 0.15f);
    Frame([](InputState& s) { s.TouchEnd(1); });
    Frames(1);
    EXPECT_EQ(FPSJoystick::Instance->inputVector, glm::vec3(0.0f));
    const glm::vec3 stopped = PlayerPosition();
    Frames(10);
    EXPECT_NEAR(PlayerPosition().z, stopped.z, 1e-3f);
}

TEST_F(PlayerMovementTest, ADraggedKnobNeverLeavesTheUnitCircle) {
    Load();
    Frames(2);
    Frame([](InputState& s) { s.TouchBegin(1, {150, 200}); });
    Frame([](InputState& s) { s.TouchMove(1, {450, 500}); });  // far beyond the radius, up and right
    const glm::vec3 v = FPSJoystick::Instance->inputVector;
    // The drag of (300, 300) is shortened by its length, not per axis: limiting each axis to 1
    // would give a length of 1.41.
    EXPECT_NEAR(glm::length(v), 1.0f, 1e-4f);
    EXPECT_NEAR(v.x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(v.z, std::sqrt(0.5f), 1e-4f);
}

TEST_F(PlayerMovementTest, SwipeOnTheRightTurnsTheViewBySensitivity) {
    Load();
    Frames(2);
    Frame([](InputState& s) {
        s.NoteDevice(InputDevice::Touch);
        s.TouchBegin(2, {900, 300});
    });
    Frame([](InputState& s) { s.TouchMove(2, {1000, 300}); });  // 100 px right
    // 100 px × sensitivity 2 / 10 = 20 degrees of yaw.
    EXPECT_NEAR(Cam()->targetYaw, 20.0f, 1e-3f);
    EXPECT_NEAR(Cam()->yaw(), 20.0f, 1e-3f);                    // smoothing 0 follows at once
    Frame([](InputState& s) { s.TouchMove(2, {1000, 400}); });  // 100 px up looks up
    EXPECT_NEAR(Cam()->targetPitch, -20.0f, 1e-3f);
}

TEST_F(PlayerMovementTest, CapturedMouseLooksAndPitchStaysInsideItsLimits) {
    Load();
    Frame([](InputState& s) { s.NoteDevice(InputDevice::KeyboardMouse); });
    Frames(1);
    EXPECT_TRUE(Input::State().cursorLocked());
    Frame([](InputState& s) { s.AddMouseDelta({100, -1000}); });
    EXPECT_NEAR(Cam()->targetYaw, 15.0f, 1e-3f);    // 100 px × 0.15
    EXPECT_NEAR(Cam()->targetPitch, 80.0f, 1e-3f);  // clamped to maxPitch
    Cam()->invertY = true;
    Frame([](InputState& s) { s.AddMouseDelta({0, -100}); });
    // Inverted, -100 px takes 15 degrees off. Getting 65 also shows that the excess above the
    // limit was dropped: from an unclamped 150 the pitch would still read 80.
    EXPECT_NEAR(Cam()->targetPitch, 65.0f, 1e-3f);
}

TEST_F(PlayerMovementTest, PausingFreesTheCursorAndPilesUpNoLook) {
    Load();
    Frame([](InputState& s) { s.NoteDevice(InputDevice::KeyboardMouse); });
    Frames(1);
    EXPECT_TRUE(Input::State().cursorLocked());
    Time::SetTimeScale(0.0f);
    Frame([](InputState& s) { s.AddMouseDelta({300, 0}); });
    EXPECT_FALSE(Input::State().cursorLocked());
    // At 0.15 degrees per pixel, 300 px would otherwise have turned the view by 45 degrees.
    EXPECT_NEAR(Cam()->targetYaw, 0.0f, 1e-3f);
    Time::SetTimeScale(1.0f);
    Frames(1);
    EXPECT_TRUE(Input::State().cursorLocked());
}

}  // namespace uf
