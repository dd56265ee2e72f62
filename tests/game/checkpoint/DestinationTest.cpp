// A checkpoint's trigger: the player's first arrival stops the mover, runs the arrival events,
// switches the checkpoint's enemies on and closes the trigger; nothing else counts, and a
// checkpoint the walk is not heading for is not arrived at until it does.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "game/player/DestinationScript.h"
#include "tests/game/GameFixture.h"

namespace uf {
namespace {

class DestinationTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        MapScene(0, "checkpoint/cutscenes.json");  // stands in for the menu
        LoadScene("checkpoint/mover.json", 1);
        Frames(1);
        Mover()->CurrentCP = 1;  // the walk heads for a1, the route's second place
        Debug::Clear();
    }
    static DestinationScript* Cp() { return Find<DestinationScript>("/Route/a1"); }
    static MoveBetweenPointsHelperScript* Mover() { return Find<MoveBetweenPointsHelperScript>("/Mover"); }
    static Collider* ColliderOf(const std::string& path) { return Find<Collider>(path); }
    static bool Enemies() { return Object("/Route/a0/enemies")->activeSelf(); }
};

TEST_F(DestinationTest, ThePlayersFirstArrivalCountsOnce) {
    Cp()->OnTriggerEnter(ColliderOf("/Stranger"));
    EXPECT_FALSE(Cp()->HasReached) << "only the player arrives";
    Cp()->OnTriggerEnter(ColliderOf("/Player"));
    EXPECT_TRUE(Cp()->HasReached);
    EXPECT_EQ(CountLog("arrived"), 1);
    EXPECT_EQ(CountLog("CurrentCP: 1"), 1) << "the mover hears of it first";
    EXPECT_EQ(Mover()->CurrentCP, 2);
    EXPECT_TRUE(Enemies());
    EXPECT_FALSE(ColliderOf("/Route/a1")->enabled());
    EXPECT_FALSE(ColliderOf("/Route/a1/Beacon")->enabled()) << "and its first child's";

    Cp()->OnTriggerEnter(ColliderOf("/Player"));  // a second collider of the player
    EXPECT_EQ(CountLog("arrived"), 1);
    EXPECT_EQ(Mover()->CurrentCP, 2);
}

TEST_F(DestinationTest, InTestModeTheEnemiesStayOffButTheArrivalRuns) {
    Mover()->Test = true;
    Cp()->OnTriggerEnter(ColliderOf("/Player"));
    EXPECT_FALSE(Enemies());
    EXPECT_EQ(CountLog("arrived"), 1);
    EXPECT_EQ(Mover()->CurrentCP, 2);
    Cp()->SetEnemiesOff();
    EXPECT_FALSE(Enemies());
}

TEST_F(DestinationTest, SetEnemiesOffSwitchesTheWaveOff) {
    Cp()->OnTriggerEnter(ColliderOf("/Player"));
    ASSERT_TRUE(Enemies());
    Cp()->SetEnemiesOff();
    EXPECT_FALSE(Enemies());
}

// Dogs shoved the player standing at one checkpoint into the next one's trigger: its wave came
// on while the last was still fighting, the two waves' kills were mixed up, and the game walked
// the player on, look locked, into zombies still standing.
TEST_F(DestinationTest, AShoveIntoALaterCheckpointWaitsTillTheWalkHeadsThere) {
    Mover()->CurrentCP = 0;  // still at the level's first place
    Cp()->OnTriggerEnter(ColliderOf("/Player"));
    Frames(3);
    EXPECT_FALSE(Cp()->HasReached);
    EXPECT_EQ(CountLog("arrived"), 0);
    EXPECT_FALSE(Enemies());
    EXPECT_EQ(Mover()->CurrentCP, 0);

    Mover()->CurrentCP = 1;  // the walk now heads here, the player still inside
    Frames(3);
    EXPECT_TRUE(Cp()->HasReached);
    EXPECT_EQ(CountLog("arrived"), 1);
    EXPECT_TRUE(Enemies());
    EXPECT_EQ(Mover()->CurrentCP, 2);
}

TEST_F(DestinationTest, APlayerShovedInAndOutAgainHasNotArrived) {
    Mover()->CurrentCP = 0;
    Cp()->OnTriggerEnter(ColliderOf("/Player"));
    Cp()->OnTriggerExit(ColliderOf("/Player"));
    Mover()->CurrentCP = 1;
    Frames(3);
    EXPECT_FALSE(Cp()->HasReached);
    EXPECT_EQ(CountLog("arrived"), 0);
}

}  // namespace
}  // namespace uf
