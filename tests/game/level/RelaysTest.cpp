// Switch relays, the self-locking button and the animation starter.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "game/level/AnimationHelper.h"
#include "tests/game/GameFixture.h"

namespace uf {
namespace {

// Runs small scene helpers against one shared scene: a switch relay, a self-locking button, an
// animation starter, a trigger zone and a billboard. The set-up loads the scene afresh for each
// test and runs its first frame. The log is not cleared afterwards, so counts include what the
// scene wrote while starting.
class RelaysTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LoadScene("level/relays.json", 2);
        Frames(1);
    }
};

TEST_F(RelaysTest, EverySwitchOffAndOnIsAnnounced) {
    EXPECT_EQ(CountLog("switched on"), 1) << "the scene starts with it on";
    GameObject* relay = Object("/Switch");
    for (int i = 0; i < 3; ++i) {
        // No frame runs between the two calls, so both announcements have to come from the
        // switching itself. The three rounds add to the line from the start: 1 + 3 = 4.
        relay->SetActive(false);
        relay->SetActive(true);
    }
    EXPECT_EQ(CountLog("switched off"), 3);
    EXPECT_EQ(CountLog("switched on"), 4);
}

TEST_F(RelaysTest, TheButtonLocksItselfForThreeSecondsOfGameTime) {
    auto* button = Find<Button>("/Canvas/LockButton");
    button->Click();
    EXPECT_FALSE(button->interactable);
    Seconds(1);
    button->Click();
    EXPECT_EQ(CountLog("lock button clicked"), 1) << "a locked button takes no click";
    Time::SetTimeScale(0);
    Seconds(10);
    EXPECT_FALSE(button->interactable) << "the lock waits while the game is paused";
    Time::SetTimeScale(1);
    // One second passed before the pause, so 60 + 119 frames leave the lock one frame short of
    // 180. The refused click at one second did not start the three seconds again.
    Frames(119);
    EXPECT_FALSE(button->interactable);
    Frames(1);
    EXPECT_TRUE(button->interactable) << "three seconds of game time after the first click";
    button->Click();
    EXPECT_EQ(CountLog("lock button clicked"), 2);
}

TEST_F(RelaysTest, TheZoomStarterPlaysZoomInFromItsStartAndSaysSo) {
    auto* animator = Find<Animator>("/Animated");
    auto* helper = Find<AnimationHelper>("/Animated");
    helper->PlayZOomIn();
    Seconds(0.25);
    // The second call comes a quarter of a second into the state and must rewind it. No frame
    // follows before the check, so the state time is exactly 0.
    helper->PlayZOomIn();
    EXPECT_TRUE(animator->IsInState("ZoomIn"));
    EXPECT_FLOAT_EQ(animator->stateTime(), 0.0f);
    EXPECT_EQ(CountLog("ZoomIn"), 2);
}

TEST_F(RelaysTest, TheZoneCountsEveryEntryAndExitOfItsTagOnly) {
    auto moveTo = [this](const char* path, glm::vec3 p) {
        Object(path)->transform()->SetPosition(p);
        Frames(2);
    };
    moveTo("/Zombie", {0, 0, 10});
    EXPECT_EQ(CountLog("zone entered"), 0) << "another tag is ignored";
    moveTo("/PlayerA", {0, 0, 10});
    moveTo("/PlayerB", {1, 0, 10});
    EXPECT_EQ(CountLog("zone entered"), 2);
    moveTo("/PlayerA", {0, 0, 0});
    EXPECT_EQ(CountLog("zone left"), 1);
    // PlayerB is still inside, so this entry is counted while the zone is already occupied.
    moveTo("/PlayerA", {0, 0, 10});
    EXPECT_EQ(CountLog("zone entered"), 3) << "no once-only guard";
    moveTo("/Zombie", {0, 0, 0});
    EXPECT_EQ(CountLog("zone left"), 1);
}

TEST_F(RelaysTest, TheBillboardFacesTheCameraAndStaysUpright) {
    Transform* billboard = Object("/Billboard")->transform();
    Transform* camera = Object("/MainCamera")->transform();
    for (const glm::vec3 at : {glm::vec3(3, 8, -4), glm::vec3(-5, -2, 1), glm::vec3(0, 30, 6)}) {
        camera->SetPosition(at);
        Frames(1);
        // The billboard stands at the origin and the camera's height is dropped: (3, 8, -4)
        // becomes (3, 0, -4), which normalizes to (0.6, 0, -0.8). The third position, high and
        // steep above, would tilt a billboard that aimed at the camera itself.
        const glm::vec3 toCamera = glm::normalize(glm::vec3(at.x, 0, at.z) - glm::vec3(0, 0, 0));
        EXPECT_NEAR(glm::dot(billboard->forward(), toCamera), 1.0f, 1e-5f);
        EXPECT_NEAR(billboard->up().y, 1.0f, 1e-5f);
    }
}

}  // namespace
}  // namespace uf
