// A checkpoint's trigger: the player's first arrival stops the mover, runs the arrival events,
// switches the checkpoint's enemies on and closes the trigger; nothing else counts.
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
    EXPECT_EQ(CountLog("CurrentCP: 0"), 1) << "the mover hears of it first";
    EXPECT_EQ(Mover()->CurrentCP, 1);
    EXPECT_TRUE(Enemies());
    EXPECT_FALSE(ColliderOf("/Route/a1")->enabled());
    EXPECT_FALSE(ColliderOf("/Route/a1/Beacon")->enabled()) << "and its first child's";

    Cp()->OnTriggerEnter(ColliderOf("/Player"));  // a second collider of the player
    EXPECT_EQ(CountLog("arrived"), 1);
    EXPECT_EQ(Mover()->CurrentCP, 1);
}

TEST_F(DestinationTest, InTestModeTheEnemiesStayOffButTheArrivalRuns) {
    Mover()->Test = true;
    Cp()->OnTriggerEnter(ColliderOf("/Player"));
    EXPECT_FALSE(Enemies());
    EXPECT_EQ(CountLog("arrived"), 1);
    EXPECT_EQ(Mover()->CurrentCP, 1);
    Cp()->SetEnemiesOff();
    EXPECT_FALSE(Enemies());
}

TEST_F(DestinationTest, SetEnemiesOffSwitchesTheWaveOff) {
    Cp()->OnTriggerEnter(ColliderOf("/Player"));
    ASSERT_TRUE(Enemies());
    Cp()->SetEnemiesOff();
    EXPECT_FALSE(Enemies());
}

}  // namespace
}  // namespace uf
