/*
 * Strikes each kind of target by calling its damage methods directly, with no weapon or bullet in
 * between, and reads the outcome from its fields, the log and the HUD. Kills and the enemy total
 * meet in the scene's one GameControllerScript, while HeadShotCount is static and belongs to no
 * scene object. The expected counts are absolute, so they hold only when a test starts with the
 * headshots at zero. Many checks follow a hit without a frame in between, which requires the
 * effect to happen inside the call itself.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "game/enemies/AISoldierCompanionScript.h"
#include "game/enemies/AISoldierScript.h"
#include "game/enemies/HealthScript.h"
#include "game/enemies/ZombieHead.h"
#include "kits/fps/ShooterEnemy.h"
#include "kits/fps/Turret.h"
#include "kits/zombie/ZombieAI.h"
#include "tests/game/GameFixture.h"

namespace uf {

// What each target the player's weapons strike does with a hit: health, headshots, the one
// kill it reports, and what it looks like afterwards.
class HitReceiversTest : public GameFixture {
protected:
    // The base fixture is set up before the scene is loaded into it, and one frame is stepped
    // before a test reads totals or deals a hit.
    void SetUp() override {
        GameFixture::SetUp();
        LoadScene("enemies/receivers.json", 2);
        Frames(1);
    }
    // Found by path on every call instead of being kept, so no pointer outlives its object: the
    // soldier is removed from the scene a while after its death.
    static GameControllerScript* Gc() { return Find<GameControllerScript>("/GameController"); }
    static AISoldierScript* Soldier() { return Find<AISoldierScript>("/Soldier"); }
};

TEST_F(HitReceiversTest, TheTenthBodyHitKillsASoldierWithoutAHeadshot) {
    // Nine hits of 10 take 90 of 100 health, so the bar stands at 10 / 100 = 0.1.
    for (int n = 0; n < 9; ++n) Soldier()->OnGetHit(10);
    EXPECT_EQ(Soldier()->AISoldierState, SoldierState::chase);
    EXPECT_FLOAT_EQ(Find<Image>("/Soldier/Bar")->fillAmount, 0.1f);
    EXPECT_EQ(Gc()->EnemiesKilled, 0);
    // Exactly zero health already counts as dead.
    Soldier()->OnGetHit(10);
    EXPECT_EQ(Soldier()->AISoldierState, SoldierState::dead);
    EXPECT_EQ(Gc()->EnemiesKilled, 1);
    EXPECT_EQ(GameControllerScript::HeadShotCount, 0);
    EXPECT_EQ(CountLog("Soldier died"), 1);
    Soldier()->OnGetHit(100);  // a hit on the dead: nothing
    EXPECT_EQ(Gc()->EnemiesKilled, 1);
    EXPECT_EQ(GameControllerScript::HeadShotCount, 0);
    // Just past the 2.5 s after which a dead soldier is removed.
    Seconds(2.6);
    EXPECT_EQ(Object("/Soldier"), nullptr);
}

TEST_F(HitReceiversTest, AHeadHitKillsASoldierAtOnceAndCountsAHeadshot) {
    EXPECT_EQ(Gc()->TotalEnemies, 3);  // the soldier, the turret and the shooter count themselves in, the ally not
    // The 70 must not count as a headshot: the total after both hits is one. Health goes 100, 30,
    // -70 and is not held at zero, but the bar is.
    Soldier()->OnGetHit(70);
    Soldier()->OnGetHit(100);  // 30 left: still a headshot, the bar shows empty
    EXPECT_EQ(GameControllerScript::HeadShotCount, 1);
    EXPECT_FLOAT_EQ(Soldier()->health, -70.0f);
    EXPECT_FLOAT_EQ(Find<Image>("/Soldier/Bar")->fillAmount, 0.0f);
    EXPECT_EQ(Gc()->EnemiesKilled, 1);
}

TEST_F(HitReceiversTest, AnAllyIsNoEnemyItsHeadAndItsDeathCountNothing) {
    auto* ally = Find<AISoldierCompanionScript>("/Companion");
    // The same amounts would kill a soldier and count a headshot; here only the state and the log
    // may change.
    ally->OnGetHit(50);
    ally->OnGetHit(100);
    EXPECT_EQ(ally->AISoldierState, SoldierState::dead);
    EXPECT_EQ(CountLog("Companion died"), 1);
    EXPECT_EQ(GameControllerScript::HeadShotCount, 0);
    EXPECT_EQ(Gc()->EnemiesKilled, 0);
    // The enemies still decide the level: the soldier, the turret and the shooter.
    Soldier()->OnGetHit(100);
    // The counter text is read with no frame stepped after the kill, so the kill report has to
    // refresh it at once.
    Find<Turret>("/Turret")->ApplyDamage(500, nullptr);
    EXPECT_EQ(TextOf("/HUD/ZombieCount"), "Enemies: 2 / 3");
    // A direct Die counts as a kill just as deadly damage does.
    Find<ShooterEnemy>("/Shooter")->Die();
    EXPECT_EQ(TextOf("/HUD/ZombieCount"), "Enemies: 3 / 3");
}

TEST_F(HitReceiversTest, HealthRaisesHitEventsAboveZeroAndDeathEventsOnEveryHitBelow) {
    auto* dog = Find<HealthScript>("/Dog");
    // Nine hits bring health to 10, still above zero. The tenth reaches 0 and the eleventh -10,
    // and both raise the death event, since nothing here stops hits on the dead.
    for (int n = 0; n < 9; ++n) dog->DecreaseHealth(10);
    EXPECT_EQ(CountLog("Dog hit"), 9);
    dog->DecreaseHealth(10);
    dog->DecreaseHealth(10);
    EXPECT_EQ(CountLog("Dog died"), 2);
    EXPECT_EQ(dog->Health, -10);
    EXPECT_EQ(CountLog("DecreaseHealth"), 11);
    // With this flag set, a hit below zero raises the hit event and no death event: the hits go
    // from 9 to 10, the deaths stay at 2.
    dog->isMainPlayer = true;
    dog->DecreaseHealth(10);
    EXPECT_EQ(CountLog("Dog died"), 2);
    EXPECT_EQ(CountLog("Dog hit"), 10);
}

TEST_F(HitReceiversTest, AHeadShotHidesTheHeadAndCountsOnce) {
    auto* head = Find<ZombieHead>("/Dog/DogHead");
    EXPECT_FALSE(head->GetComponent<Collider>()->enabled());  // not hittable in its first 2 s
    Seconds(2.1);
    EXPECT_TRUE(head->GetComponent<Collider>()->enabled());
    // Called directly, so it does not depend on the collider; the two checks before it cover when
    // a shot could reach the head.
    head->OnHeadShot();
    EXPECT_FALSE(Object("/Dog/DogHead/Model")->activeSelf());
    EXPECT_EQ(GameControllerScript::HeadShotCount, 1);
    EXPECT_EQ(TextOf("/HUD/TotalHeadShots"), "1");
    // A head without its model, and without the controller set: found by type, still counted.
    Find<ZombieHead>("/Zombie/Head")->OnHeadShot();
    EXPECT_EQ(CountLog("Head is null"), 1);
    EXPECT_EQ(GameControllerScript::HeadShotCount, 2);
}

TEST_F(HitReceiversTest, AZombieDiesOnceReportsItsKillAndIsGoneAfterItsFade) {
    auto* zombie = Find<ZombieAI>("/Zombie");
    // 60 leaves the zombie alive, the second 60 takes it past zero, and the third strikes a dead
    // one and must add neither a kill nor a log line.
    zombie->ApplyDamage(60);
    EXPECT_FALSE(zombie->isDead());
    zombie->ApplyDamage(60);
    zombie->ApplyDamage(60);
    EXPECT_TRUE(zombie->isDead());
    EXPECT_EQ(Gc()->EnemiesKilled, 1);
    EXPECT_EQ(CountLog("Zombie died"), 1);
    // Both colliders go off within the deadly hit, the head's as well as the body's, so the corpse
    // is no longer a target while it fades.
    EXPECT_FALSE(zombie->GetComponent<Collider>()->enabled());
    EXPECT_FALSE(Find<Collider>("/Zombie/Head")->enabled());
    // 1.9 s and then 2.1 s after death lie on both sides of the removal.
    Seconds(1.9);
    EXPECT_NE(Object("/Zombie"), nullptr);
    Seconds(0.2);
    EXPECT_EQ(Object("/Zombie"), nullptr);
}

TEST_F(HitReceiversTest, TurretAndShooterReportTheirKillOnce) {
    auto* turret = Find<Turret>("/Turret");
    turret->ApplyDamage(60, nullptr);
    EXPECT_FALSE(turret->isDestroyed);
    // The second hit destroys it; the third must not report another kill.
    turret->ApplyDamage(60, nullptr);
    turret->ApplyDamage(60, nullptr);
    EXPECT_TRUE(turret->isDestroyed);
    auto* shooter = Find<ShooterEnemy>("/Shooter");
    shooter->ApplyDamage(100);
    // Dying again after deadly damage adds nothing: one kill for the turret and one for the
    // shooter make 2.
    shooter->Die();
    EXPECT_TRUE(shooter->isDead);
    EXPECT_EQ(Gc()->EnemiesKilled, 2);
}

}  // namespace uf
