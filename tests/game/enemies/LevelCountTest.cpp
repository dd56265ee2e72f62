#include <gtest/gtest.h>

#include "kits/fps/ShooterEnemy.h"
#include "kits/fps/Turret.h"
#include "kits/zombie/ZombieAI.h"
#include "tests/game/GameFixture.h"

namespace uf {

// Enemies that stand in the level from the start (a turret, a turret soldier) are counted into
// the level's total after the level has counted its chosen zombies, so the level ends only when
// they are down too.
class LevelCountTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LoadScene("enemies/countin.json", 2);
        Frames(2);
    }
    static GameControllerScript* Gc() { return Find<GameControllerScript>("/GameController"); }
};

TEST_F(LevelCountTest, StandingEnemiesJoinTheTotalAndTheLevelEndsWithTheLastOfThem) {
    ASSERT_EQ(Gc()->EnemiesSelected.size(), 1u);
    EXPECT_EQ(Gc()->TotalEnemies, 3);
    Gc()->EnemiesSelected.front()->GetComponent<ZombieAI>()->ApplyDamage(500);  // the one chosen of two
    Find<Turret>("/Turret")->ApplyDamage(500, nullptr);
    Seconds(3);
    EXPECT_EQ(TextOf("/HUD/ZombieCount"), "Enemies: 2 / 3");
    EXPECT_EQ(CountLog("Level complete"), 0);
    Find<ShooterEnemy>("/Guard")->ApplyDamage(500);
    Seconds(2.1);
    EXPECT_EQ(CountLog("Level complete"), 1);
}

}  // namespace uf
