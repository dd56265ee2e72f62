// A zombie's bite lands at the blow of its attack clip, not as the lunge starts, and an attack
// broken off before the blow bites nothing.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "kits/fps/FPSPlayerController.h"
#include "kits/zombie/ZombieAI.h"
#include "tests/game/GameFixture.h"

namespace uf {
namespace {

constexpr double kBlow = 0.43;  // seconds into the attack clip where the jaws close

class ZombieBiteTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Reload();
    }
    void Reload() {
        LoadScene("enemies/bite.json", 2);
        Frames(1);
    }
    static FPSPlayerController* Player() { return Find<FPSPlayerController>("/Player"); }
    static ZombieAI* Zombie() { return Find<ZombieAI>("/Biter"); }
    static bool Lunging() {
        const Animator* animator = Find<Animator>("/Biter");
        return animator && animator->IsInState("attack1");
    }
    // Steps until the zombie's attack clip is playing; the game time then.
    double UntilItLunges() {
        for (int i = 0; i < 20 * 60 && !Lunging(); ++i) Frames(1);
        EXPECT_TRUE(Lunging()) << "the zombie never attacked";
        return Time::timeAsDouble();
    }
    // Steps until the player's health drops (at most `limit` seconds); the game time then.
    double UntilBitten(double limit) {
        const int before = Player()->health;
        for (int i = 0; i < limit * 60 && Player()->health == before; ++i) Frames(1);
        return Time::timeAsDouble();
    }
};

TEST_F(ZombieBiteTest, TheBiteLandsAtTheBlowOfTheAttackClip) {
    Zombie()->Alert();
    const double lunge = UntilItLunges();
    EXPECT_EQ(Player()->health, 100) << "nothing as the lunge starts";
    const double bitten = UntilBitten(2);
    EXPECT_EQ(Player()->health, 100 - Zombie()->attackDamage);
    EXPECT_GE(bitten - lunge, kBlow - 1.0 / 60) << "not before the blow";
    EXPECT_LE(bitten - lunge, kBlow + 2.0 / 60) << "at the blow";
}

TEST_F(ZombieBiteTest, AnAttackBrokenOffBeforeItsBlowBitesNothing) {
    struct Case {
        const char* what;
        int damage;  // dealt 0.2 s into the lunge
        double nothingFor;
    };
    for (const Case c : {Case{"a hit", 10, 1.0}, Case{"its death", 500, 4.0}}) {
        SCOPED_TRACE(c.what);
        Reload();
        Zombie()->Alert();
        UntilItLunges();
        Seconds(0.2);
        Zombie()->ApplyDamage(c.damage);
        Seconds(c.nothingFor);
        EXPECT_EQ(Player()->health, 100);
    }
}

TEST_F(ZombieBiteTest, APlayerWhoSteppedBackBeforeTheBlowIsMissed) {
    Zombie()->Alert();
    UntilItLunges();
    Seconds(0.2);
    Player()->transform()->SetPosition({0, 0, 6});
    Seconds(0.4);
    EXPECT_EQ(Player()->health, 100) << "the jaws close on air";
}

}  // namespace
}  // namespace uf
