// A checkpoint's wave is cleared when its own enemies are all down: a kill of one of the level's
// other enemies (the turret soldier standing guard further on) does not count for it.
#include <gtest/gtest.h>

#include "game/enemies/HealthScript.h"
#include "kits/fps/ShooterEnemy.h"
#include "kits/zombie/ZombieAI.h"
#include "tests/game/GameFixture.h"

namespace uf {
namespace {

class WaveTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LoadScene("checkpoint/wave.json", 2);
        Object("/Wave")->SetActive(true);  // the player has arrived at its checkpoint
        Frames(2);
    }
    static bool Cleared() { return Object("/Cleared")->activeSelf(); }
};

TEST_F(WaveTest, OnlyItsOwnEnemiesClearIt) {
    Find<ShooterEnemy>("/TurretSoldier")->Die();
    Find<ZombieAI>("/Wave/Zombie")->ApplyDamage(500);
    Seconds(1);
    EXPECT_EQ(Find<GameControllerScript>("/GameController")->EnemiesKilled, 2);
    EXPECT_FALSE(Cleared()) << "its dog still stands";
    Find<HealthScript>("/Wave/Dogs/Dog")->DecreaseHealth(500);
    Seconds(0.4);
    EXPECT_FALSE(Cleared()) << "the walk goes on WalkOnDelay later";
    Seconds(0.2);
    EXPECT_TRUE(Cleared());
}

}  // namespace
}  // namespace uf
