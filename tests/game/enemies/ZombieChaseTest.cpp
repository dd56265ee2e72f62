/*
 * Lets zombies hunt a player who does nothing, and follows the hunt frame by frame. UntilBitten
 * steps the game until the player's health changes and calls Track on each frame, which gathers
 * the path of the zombie called Watcher for the checks afterwards. Seconds steps the game without
 * that tracking, so the path is known only for time spent in UntilBitten.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kits/fps/FPSPlayerController.h"
#include "kits/zombie/ZombieAI.h"
#include "tests/game/GameFixture.h"

namespace uf {

// A zombie in a small walled yard: what it notices, the way it takes and the rhythm of its bites.
class ZombieChaseTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LoadScene("enemies/chase.json", 2);
        Frames(1);
    }
    static FPSPlayerController* Player() { return Find<FPSPlayerController>("/Player"); }
    static ZombieAI* Zombie(const std::string& name) { return Find<ZombieAI>("/" + name); }
    // Steps until the player's health changes (or `limit` seconds pass); the game time then.
    double UntilBitten(double limit) {
        // Running out of time gives no error here: the time is returned all the same, and the
        // caller's health check shows that no bite came.
        const int before = Player()->health;
        for (int i = 0; i < limit * 60 && Player()->health == before; ++i) {
            Frames(1);
            Track();
        }
        return Time::timeAsDouble();
    }
    void Track() {
        // Nothing to track when the zombie is not in the scene.
        if (!Zombie("Watcher")) return;
        const glm::vec3 p = Zombie("Watcher")->transform()->position();
        widest = std::max(widest, std::abs(p.x));
        // The wall runs along x at z = 0 out to 6 on either side. A centre at x 2, z 0.1 is inside
        // it; at x 6.5, z 0.1 it is passing the end.
        if (std::abs(p.z) < 0.3f && std::abs(p.x) < 6.0f) throughWall = true;
    }
    float widest = 0.0f;
    bool throughWall = false;
};

TEST_F(ZombieChaseTest, AZombieThatSeesThePlayerGoesAroundTheWallAndBitesAtItsInterval) {
    const double first = UntilBitten(30);
    EXPECT_EQ(Player()->health, 90);
    EXPECT_GT(widest, 6.0f) << "it went round the end of the wall";
    EXPECT_FALSE(throughWall);
    const double second = UntilBitten(5);
    const double third = UntilBitten(5);
    EXPECT_EQ(Player()->health, 70);
    // Bites are seen only at the end of a frame, so the interval may be off by one and a half
    // frames, 0.025 s.
    EXPECT_NEAR(second - first, 1.5, 1.5 / 60);
    EXPECT_NEAR(third - second, 1.5, 1.5 / 60);
    EXPECT_EQ(Zombie("Hidden")->state(), ZombieState::Idle) << "the high wall hides the player";
}

TEST_F(ZombieChaseTest, AHitWakesAZombieThatCannotSeeThePlayer) {
    // A second without a hit shows first that the zombie does not notice the player by itself.
    Seconds(1);
    EXPECT_EQ(Zombie("Hidden")->state(), ZombieState::Idle);
    Zombie("Hidden")->ApplyDamage(10);
    Seconds(1);
    EXPECT_EQ(Zombie("Hidden")->state(), ZombieState::Chase);
    EXPECT_EQ(Zombie("Hidden")->health, 90);
}

TEST_F(ZombieChaseTest, ThePlayerBittenToDeathFailsTheLevel) {
    // At 10 points a bite, 100 health takes ten bites, 9 x 1.5 = 13.5 s from first to last, which
    // leaves ample time for the way round the wall.
    Seconds(40);
    EXPECT_TRUE(Player()->isDead);
    EXPECT_EQ(CountLog("Level failed"), 1);
    EXPECT_EQ(Zombie("Watcher")->state(), ZombieState::Attack) << "it stands over the body, it does not bite on";
}

}  // namespace uf
