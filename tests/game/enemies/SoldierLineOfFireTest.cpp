// Soldiers fire only at a player they have a clear shot at: a wall between them keeps the player
// whole, and so does a wall in the way of a bullet already fired.
#include <gtest/gtest.h>

#include <string>

#include "game/enemies/AISoldierScript.h"
#include "game/enemies/EnemyWeapon.h"
#include "kits/fps/FPSPlayerController.h"
#include "kits/zombie/ZombieAI.h"
#include "tests/game/GameFixture.h"

namespace uf {
namespace {

// The player stands 10 m from a soldier (a turret soldier, a turret), either in the open or shut in
// a room of walls; a companion at the player's side has a zombie to shoot, caged or not.
class SoldierLineOfFireTest : public GameFixture {
protected:
    void Load(bool walled) {
        LoadScene("enemies/lineoffire.json", 2);
        Object("/Room")->SetActive(walled);
    }
    static int Health() { return Find<FPSPlayerController>("/Player")->health; }
    static AISoldierScript* Soldier() { return Find<AISoldierScript>("/Soldier"); }
};

TEST_F(SoldierLineOfFireTest, ASoldierFiresOnlyWithNoWallBetween) {
    struct Case {
        const char* who;
        bool walled;
        bool hurt;
    };
    for (const Case c : {Case{"/Soldier", true, false}, Case{"/Soldier", false, true},
                         Case{"/TurretSoldier", true, false}, Case{"/TurretSoldier", false, true},
                         Case{"/Turret", true, false}, Case{"/Turret", false, true}}) {
        SCOPED_TRACE(std::string(c.who) + (c.walled ? " behind walls" : " in the open"));
        Load(c.walled);
        Object(c.who)->SetActive(true);
        Seconds(8);
        if (c.hurt) EXPECT_LT(Health(), 100);
        else EXPECT_EQ(Health(), 100);
    }
    // The walled-off soldier knows where the player is, keeps looking for a way round and
    // wastes no shot on the walls.
    Load(true);
    Object("/Soldier")->SetActive(true);
    Seconds(8);
    EXPECT_EQ(Soldier()->AISoldierState, SoldierState::chase);
    EXPECT_EQ(Object("/BulletMark"), nullptr) << "no bullet struck a wall";
}

TEST_F(SoldierLineOfFireTest, ABulletStopsAtTheWallInItsWay) {
    for (const bool walled : {true, false}) {
        SCOPED_TRACE(walled ? "behind walls" : "in the open");
        Load(walled);
        Object("/Soldier")->SetActive(true);
        Soldier()->AllowShoot = false;  // its own bursts stay out of it
        Frames(1);
        ASSERT_TRUE(Soldier()->EW->Fire());
        Seconds(1);
        EXPECT_EQ(Health(), walled ? 100 : 100 - 5);
    }
}

TEST_F(SoldierLineOfFireTest, ACompanionFiresOnlyAtAZombieItHasAClearShotAt) {
    for (const bool caged : {true, false}) {
        SCOPED_TRACE(caged ? "caged" : "in the open");
        Load(false);
        Object("/Cage")->SetActive(caged);
        Object("/Zombie")->SetActive(true);
        Object("/Companion")->SetActive(true);
        const Ref<ZombieAI> zombie = Find<ZombieAI>("/Zombie");
        Seconds(4);
        ASSERT_TRUE(zombie) << "still there, dead or alive";
        if (caged) {
            EXPECT_EQ(zombie->health, 100);
            EXPECT_EQ(Object("/BulletMark"), nullptr) << "no bullet struck the cage";
        } else {
            EXPECT_LT(zombie->health, 100);
        }
    }
}

}  // namespace
}  // namespace uf
