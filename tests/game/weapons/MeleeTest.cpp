// The knife: held fire swings it once per clip length, the swings in list order, one blow per
// swing at the clip's moment on what is in front, never on what is behind.
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "game/weapons/WeaponMelee.h"
#include "kits/fps/FPSPlayerController.h"
#include "kits/fps/PlayerLink.h"
#include "kits/zombie/ZombieAI.h"
#include "tests/game/GameFixture.h"

namespace uf {
namespace {

class MeleeTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LoadScene("weapons/melee.json", 2);
        Frames(2);
    }
};

TEST_F(MeleeTest, HeldFireSwingsInOrderWithOneBlowEachOnTheTargetInFront) {
    auto* knife = Find<WeaponMelee>("/Player/Camera/Knife");
    auto* front = Find<ZombieAI>("/Zombie");
    auto* behind = Find<ZombieAI>("/Behind");
    Find<FPSPlayerController>("/Player")->inputs.shootInput = true;
    Frames(1);
    EXPECT_EQ(knife->_MeleeAnimations.currentClipPlayed, "Slash");
    Frames(10);  // the blow lands 0.2 s into the swing
    EXPECT_EQ(front->health, 1000);
    Frames(3);
    EXPECT_EQ(front->health, 1000 - 45);  // the draw gives the maximum (see docs/weapons.md)
    Frames(20);                           // 0.5 s clip: the second swing, the stab, follows
    EXPECT_EQ(knife->_MeleeAnimations.currentClipPlayed, "Stab");
    Frames(12);
    EXPECT_EQ(front->health, 1000 - 90);
    Frames(30);
    EXPECT_EQ(knife->_MeleeAnimations.currentClipPlayed, "Slash");  // wraps round
    EXPECT_EQ(behind->health, 1000);
    Find<FPSPlayerController>("/Player")->inputs.shootInput = false;
}

}  // namespace
}  // namespace uf
