// The checkpoint mover on a small route: where play begins, what each arrival does, and the
// ends of the route that lead back to the menu.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/player/CameraControllerHelperScript.h"
#include "kits/fps/FPSJoystick.h"
#include "tests/game/GameFixture.h"

namespace uf {
namespace {

class MoverTest : public GameFixture {
protected:
    // A stored 0 is not written, so it stands for a player with no save. The test switches are set
    // after the load, when the mover exists, but before the first frame, which acts on them.
    void Start(int stored, bool test = false, int testLevel = 0) {
        MapScene(0, "checkpoint/cutscenes.json");  // stands in for the menu
        if (stored != 0) PlayerPrefs::SetInt("LevelToRestartFrom", stored);
        engine.SetBuildPath(1, ScenePath("checkpoint/mover.json"));
        ASSERT_TRUE(engine.LoadNow(1).empty());
        Mover()->Test = test;
        Mover()->TestLevel = testLevel;
        Debug::Clear();
        Frames(1);
    }
    static MoveBetweenPointsHelperScript* Mover() { return Find<MoveBetweenPointsHelperScript>("/Mover"); }
    static bool On(const std::string& name) { return Object("/Route/" + name)->activeSelf(); }
    static float Forward() { return Find<FPSJoystick>("/Stick")->inputVector.z; }
    static glm::vec3 PlayerAt() { return Object("/Player")->transform()->position(); }
    // -1 means no scene is active, which cannot be mistaken for the menu's 0.
    int ActiveScene() const { return engine.ActiveScene() ? engine.ActiveScene()->buildIndex : -1; }
};

TEST_F(MoverTest, WherePlayBegins) {
    struct Case {
        int stored;
        bool test;
        int testLevel;
        int level;
        int currentCP;
        std::vector<std::string> off;
        glm::vec3 player;
    };
    // Level 0 holds a0 and a1, so a start at level 1 passes over two checkpoints: both go off,
    // CurrentCP is 2 and the player stands at b0's place (10, 0, 10).
    const std::vector<Case> cases = {
        {0, false, 0, 0, 0, {}, {0, 0, 0}},
        {1, false, 0, 1, 2, {"a0", "a1"}, {10, 0, 10}},
        {0, true, 1, 1, 2, {"a0", "a1"}, {10, 0, 10}},  // the test level whatever the store holds
        {1, true, 0, 0, 0, {}, {0, 0, 0}},
        {-3, false, 0, 0, 0, {}, {0, 0, 0}},  // a hand-edited save starts at the first level
    };
    for (const Case& c : cases) {
        // The rows share one process: LevelToRestartFrom is static and Start writes nothing for a
        // stored 0, so without a reset a row could begin with the level of the row before.
        ResetProcess();
        Start(c.stored, c.test, c.testLevel);
        SCOPED_TRACE("stored " + std::to_string(c.stored) + (c.test ? " test" : ""));
        EXPECT_EQ(ActiveScene(), 1);
        EXPECT_EQ(MoveBetweenPointsHelperScript::LevelToRestartFrom, c.level);
        EXPECT_EQ(Mover()->CurrentCP, c.currentCP);
        for (const auto& name : c.off) EXPECT_FALSE(On(name)) << name;
        EXPECT_TRUE(On(c.level == 0 ? "a0" : "b0"));
        EXPECT_EQ(PlayerAt(), c.player);
        Frames(1);  // a physics step writes the label
        EXPECT_EQ(TextOf("/HUD/TotalKills"), "CP: " + std::to_string(c.currentCP));
    }
}

TEST_F(MoverTest, StartingAtTheClosingLevelReturnsToTheMenuWithoutMovingAnyone) {
    Start(2);
    // Level 0 would have put the player at (0, 0, 0), so this is the place the scene gave. It is
    // read before the next frame, which brings the menu in.
    EXPECT_EQ(PlayerAt(), glm::vec3(0, 0, -5));
    Frames(1);
    EXPECT_EQ(ActiveScene(), 0);
}

TEST_F(MoverTest, EachArrivalCountsRunsItsExtraEventsAndGivesTheTouchLookBack) {
    Start(0);
    Find<FPSJoystick>("/Stick")->inputVector.x = 0.25f;
    Mover()->NextCP();
    EXPECT_FALSE(Object("/TouchLook")->activeSelf()) << "no touch look while walking";
    EXPECT_EQ(Forward(), 0.5f);
    EXPECT_EQ(Find<FPSJoystick>("/Stick")->inputVector.x, 0.25f) << "only the forward part";
    // The log shows CurrentCP as it was before the arrival counts: the first logs 0 and leaves 1.
    // The third has no extra events, so its list is one shorter.
    const std::vector<std::string> expected[] = {{"LevelToRestartFrom: 0", "CurrentCP: 0", "extra 0"},
                                                 {"LevelToRestartFrom: 0", "CurrentCP: 1", "extra 1"},
                                                 {"LevelToRestartFrom: 0", "CurrentCP: 2"}};
    for (int i = 0; i < 3; ++i) {
        // The whole log is compared, so what the last arrival and its frames wrote has to go
        // first.
        Debug::Clear();
        Mover()->OnPlayerReachedCP();
        EXPECT_EQ(LogTexts(), expected[i]) << "arrival " << i;
        EXPECT_EQ(Mover()->CurrentCP, i + 1);
        EXPECT_EQ(Forward(), 0.0f) << "the player stops";
        EXPECT_TRUE(Object("/TouchLook")->activeSelf());
        Frames(2);
        EXPECT_EQ(TextOf("/HUD/TotalKills"), "CP: " + std::to_string(i + 1));
    }
    EXPECT_EQ(ActiveScene(), 1);
}

TEST_F(MoverTest, ArrivingBeforeTheClosingPlaceReturnsToTheMenu) {
    Start(0);
    // The route's places are 0 to 5, so this arrival raises 4 to 5, the closing place, where the
    // menu takes over.
    Mover()->CurrentCP = 4;  // the closing level's checkpoint: the next place is the last
    Mover()->OnPlayerReachedCP();
    EXPECT_EQ(Mover()->CurrentCP, 5);
    Frames(1);
    EXPECT_EQ(ActiveScene(), 0);
}

TEST_F(MoverTest, TheCameraFacesTheNextCheckpointAndIsFreedAfterAMoment) {
    Start(0);
    auto* helper = Find<CameraControllerHelperScript>("/Player/Camera");
    Mover()->OnPlayerReachedCP();
    // Two arrivals bring CurrentCP from 0 to 2, which is b0. From (0, 0, 0) to (10, 0, 10) is as
    // far right as forward, hence a yaw of 45 degrees.
    Mover()->OnPlayerReachedCP();  // the checkpoint after is b0, half right
    EXPECT_TRUE(helper->enabled());
    EXPECT_TRUE(helper->isMoving);
    EXPECT_NEAR(helper->yRot, 45.0f, 0.01f);
    Frames(5);
    EXPECT_NEAR(Object("/Player")->transform()->eulerAngles().y, 45.0f, 0.5f) << "the body turns with it";
    Seconds(0.8);
    EXPECT_FALSE(helper->enabled()) << "0.75 s after the arrival the touch look has it again";
    EXPECT_TRUE(helper->isMoving);
    Mover()->NextCP();
    EXPECT_TRUE(helper->enabled()) << "pinned again for the walk";
}

TEST_F(MoverTest, MoveForwardAndStopMovingOnlyPushTheStick) {
    Start(0);
    // The stick gets the same 0.5 as from NextCP, but the touch look stays on, and that is how the
    // two calls differ here.
    Mover()->MoveForward();
    EXPECT_EQ(Forward(), 0.5f);
    EXPECT_TRUE(Object("/TouchLook")->activeSelf());
    Mover()->StopMoving();
    EXPECT_EQ(Forward(), 0.0f);
    EXPECT_EQ(Mover()->CurrentCP, 0);
}

TEST_F(MoverTest, NothingToWalkToPastTheRoute) {
    Start(0);
    // One past the last place, 5. The call must neither go to the menu nor take the touch look
    // away.
    Mover()->CurrentCP = 6;
    Mover()->NextCP();
    Frames(1);
    EXPECT_EQ(ActiveScene(), 1);
    EXPECT_TRUE(Object("/TouchLook")->activeSelf());
}

TEST_F(MoverTest, TheNKeyWalksOn) {
    Start(0);
    engine.onInput = [] { Input::State().SetKey(KeyCode::N, true); };
    Frames(1);
    // The touch look going off is the sign of NextCP, as seen in the arrivals test.
    EXPECT_FALSE(Object("/TouchLook")->activeSelf());
}

}  // namespace
}  // namespace uf
