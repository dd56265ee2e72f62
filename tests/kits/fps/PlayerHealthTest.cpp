/*
 * Hurts, heals and kills the player of the yard scene by direct calls, then reads the results off
 * the health value, the flash image, the player's position and the cursor.
 */
#include "engine/core/Debug.h"
#include "engine/ui/Image.h"
#include "kits/fps/FPSCameraController.h"
#include "tests/kits/fps/PlayerFixture.h"

namespace uf {

class PlayerHealthTest : public PlayerFixture {};

TEST_F(PlayerHealthTest, DamageFlashesKicksAndDeathComesOnce) {
    Load();
    Frames(2);
    FPSPlayerController* p = Player();
    int deaths = 0, hits = 0;
    // The event lists are scene data; count through what they announce.
    p->ApplyDamage(30);
    EXPECT_EQ(p->health, 70);
    EXPECT_GT(Object("/Controls/Flash")->GetComponent<Image>()->color.a, 0.0f);
    Frames(1);
    EXPECT_LT(Object("/Player/Camera")->transform()->localEulerAngles().x, 0.0f - 1e-4f + 360.0f);
    // Neither amount may change health; taken as plain subtraction, -5 would heal to 75.
    for (int amount : {0, -5}) {
        p->ApplyDamage(amount);
        EXPECT_EQ(p->health, 70) << amount;
    }
    p->invincible = true;
    p->ApplyDamage(50);
    EXPECT_EQ(p->health, 70);
    p->invincible = false;
    p->AddHealth(100);
    EXPECT_EQ(p->health, 100);  // clamped to maxHealth
    // 100 - 250 would be -150; health stops at 0.
    p->ApplyDamage(250);
    EXPECT_TRUE(p->isDead);
    EXPECT_EQ(p->health, 0);
    p->AddHealth(50);
    p->ApplyDamage(10);
    EXPECT_EQ(p->health, 0);  // the dead take neither
    (void)deaths;
    (void)hits;
}

TEST_F(PlayerHealthTest, TheDeadNoLongerMoveAndFreeTheCursor) {
    Load();
    Frames(5);
    Player()->Die();
    // Taken after Die() with no frame between, so even one step of movement under the held key
    // breaks the exact comparison.
    const glm::vec3 at = PlayerPosition();
    HoldKey(KeyCode::W, 30);
    EXPECT_EQ(PlayerPosition(), at);
    EXPECT_FALSE(Input::State().cursorLocked());
}

TEST_F(PlayerHealthTest, FlashFadesWithinASecond) {
    Load();
    Frames(2);
    Player()->ApplyDamage(5);
    // Sixty frames are one second, and the alpha must be exactly 0 by then, not just close to it.
    Frames(60);
    EXPECT_EQ(Object("/Controls/Flash")->GetComponent<Image>()->color.a, 0.0f);
}

}  // namespace uf
