// The on-screen inventory (weapon and powerup slots) and the items a dropper scatters.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/weapons/DropItems.h"
#include "game/weapons/ItemIdentifier_Powerups.h"
#include "game/weapons/ItemIdentifier_Weapons.h"
#include "kits/fps/AmmoManager.h"
#include "kits/fps/FPSPlayerController.h"
#include "kits/fps/GunShooter.h"
#include "kits/fps/PowerupsManager.h"
#include "tests/game/GameFixture.h"

namespace uf {
namespace {

class InventoryTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LoadScene("weapons/inventory.json", 2);
        Seconds(1);  // the first weapon is in hand
    }
    static ItemIdentifier_Weapons* Slot(int n) {
        return Find<ItemIdentifier_Weapons>("/Canvas/Slot" + std::to_string(n));
    }
    // Wants both signs at once, faded and not tappable. The alpha is compared exactly, so a slot
    // still fading towards 0.2 does not count as greyed.
    static bool Greyed(const std::string& path) {
        return Find<CanvasGroup>(path)->alpha == 0.2f && !Find<Button>(path)->interactable;
    }
    // The dropper's templates carry the same tag as the copies it makes, but are parked at or
    // below y -10, so height tells them apart.
    static std::vector<GameObject*> Drops() {
        std::vector<GameObject*> out;
        for (GameObject* go : GameObject::FindGameObjectsWithTag("Respawn"))
            if (go->transform()->position().y > -10.0f) out.push_back(go);  // not the templates
        return out;
    }
};

// Selecting the slot of the weapon in hand toggles it between holstered and drawn, while selecting
// another slot swaps weapons. Each change is given 0.6 s to finish before its result is read.
TEST_F(InventoryTest, TheSlotOfTheWeaponInHandHolstersItThenDrawsItAndAnotherSlotSwitches) {
    ASSERT_EQ(AmmoManager::Instance->currentWeapon.get(), Object("/Player/Camera/Rifle"));
    Slot(1)->OnItemSelect();
    Seconds(0.6);
    EXPECT_TRUE(Slot(1)->_isHolestered);
    EXPECT_FALSE(Object("/Player/Camera/Rifle")->activeSelf());
    EXPECT_EQ(Find<CanvasGroup>("/Canvas/WeaponHud")->alpha, 0.0f) << "the weapon display hides";
    Slot(1)->OnItemSelect();
    Seconds(0.6);
    EXPECT_FALSE(Slot(1)->_isHolestered);
    EXPECT_TRUE(Object("/Player/Camera/Rifle")->activeSelf());
    Slot(2)->OnItemSelect();
    Seconds(0.6);
    EXPECT_EQ(AmmoManager::Instance->currentWeapon.get(), Object("/Player/Camera/Pistol"));
}

TEST_F(InventoryTest, WhileAReloadRunsEverySlotIsGreyedAndCannotBeTapped) {
    Find<GunShooter>("/Player/Camera/Rifle")->Reload();
    // The slots pick up the reload during a frame, so one must pass before they are read.
    Frames(1);
    EXPECT_TRUE(Greyed("/Canvas/Slot1"));
    EXPECT_TRUE(Greyed("/Canvas/Slot2"));
    Seconds(1.6);
    EXPECT_FALSE(Greyed("/Canvas/Slot1"));
    EXPECT_FALSE(Greyed("/Canvas/Slot2"));
}

TEST_F(InventoryTest, APowerupSlotShowsItsPictureAndStockAndIsGreyedWhileItsPowerupLasts) {
    EXPECT_EQ(Find<Image>("/Canvas/Healthkit/Icon")->sprite, "powerup_healthkit");
    // A health kit is used up at once; a speed boost lasts its 10 s.
    struct Case {
        const char* slot;
        std::string stockBefore;
        double lasts;
        std::string stockAfter;
    };
    // The two cases run in the same scene, one after the other, each on its own slot and stock.
    for (const Case& c : {Case{"/Canvas/Healthkit", "2", 0.0, "1"}, Case{"/Canvas/Speedboost", "1", 10.0, "0"}}) {
        EXPECT_EQ(TextOf(std::string(c.slot) + "/Count"), c.stockBefore);
        Find<ItemIdentifier_Powerups>(c.slot)->OnItemSelect();
        Frames(1);
        // For the speed boost, 9.5 s on it must still be greyed, and 0.6 s later, at about 10.1 s,
        // free again. The health kit skips the wait and must be free after a single frame.
        if (c.lasts > 0) {
            EXPECT_TRUE(Greyed(c.slot)) << c.slot;
            Seconds(c.lasts - 0.5);
            EXPECT_TRUE(Greyed(c.slot)) << c.slot << " still in use";
            Seconds(0.6);
        }
        EXPECT_FALSE(Greyed(c.slot)) << c.slot;
        EXPECT_EQ(TextOf(std::string(c.slot) + "/Count"), c.stockAfter) << c.slot;
    }
}

TEST_F(InventoryTest, DroppedItemsAppearAtOnceAboveTheDropperAndGrowFromNothing) {
    // Steady 10 frames a second: the growth goes 0, 0.4, 0.88 and stays there.
    Find<DropItems>("/Crate")->Drop(0.0f);
    // Read before any frame runs: the drops must already exist, at zero size, when Drop returns.
    const std::vector<GameObject*> drops = Drops();
    ASSERT_EQ(drops.size(), 2u);
    for (GameObject* item : drops) {
        const glm::vec3 at = item->transform()->position();
        EXPECT_FLOAT_EQ(at.y, 1.0f);
        // Distance is measured on the ground plane only, from the crate at x 10, z 10; height has
        // its own check above.
        EXPECT_LE(glm::distance(glm::vec2(at.x, at.z), glm::vec2(10, 10)), 3.0f);
        EXPECT_EQ(item->transform()->localScale(), glm::vec3(0.0f));
    }
    // Keeps a size only when it differs from the last one kept, so eight frames shrink to the
    // distinct steps. Exactly three entries proves that growth stops after 0.88 instead of
    // creeping on.
    std::vector<float> seen;
    for (int frame = 0; frame < 8; ++frame) {
        engine.Frame(0.1);
        const float s = drops[0]->transform()->localScale().x;
        if (seen.empty() || std::abs(seen.back() - s) > 1e-5f) seen.push_back(s);
        // Exact equality, because both drops must grow in step.
        EXPECT_EQ(drops[1]->transform()->localScale().x, s);
    }
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0], 0.0f, 1e-5f);
    EXPECT_NEAR(seen[1], 0.4f, 1e-5f);
    EXPECT_NEAR(seen[2], 0.88f, 1e-5f);
}

// The delay holds back the growth, not the drops themselves, which are there at once. At 0.45 s
// the 0.5 s delay still runs; at 1.05 s the size is within 0.01 of full but strictly below it, so
// code must not count on a scale of exactly 1.
TEST_F(InventoryTest, AtSixtyFramesASecondDropsGrowToAlmostFullSize) {
    Find<DropItems>("/Crate")->Drop(0.5f);
    const std::vector<GameObject*> drops = Drops();
    ASSERT_EQ(drops.size(), 2u);
    Seconds(0.45);
    EXPECT_EQ(drops[0]->transform()->localScale(), glm::vec3(0.0f)) << "nothing grows before the delay";
    Seconds(0.6);
    EXPECT_NEAR(drops[0]->transform()->localScale().x, 1.0f, 0.01f);
    EXPECT_LT(drops[0]->transform()->localScale().x, 1.0f);
}

TEST_F(InventoryTest, TheCrosshairTurnsRedOverAnEnemyPartAndGoesWithTheGunAndTheBarShowsTheHitPoints) {
    auto shown = [](const char* which) { return Object(std::string("/Canvas/Crosshair/") + which)->activeSelf(); };
    EXPECT_TRUE(shown("Enemy")) << "the aim rests on a zombie's arm";
    EXPECT_FALSE(shown("Peaceful"));
    // Turns the camera right round, so the aim leaves the zombie and the two crosshairs trade
    // places.
    Find<Transform>("/Player/Camera")->SetLocalEulerAngles(glm::vec3(0, 180, 0));
    Frames(2);
    EXPECT_FALSE(shown("Enemy"));
    EXPECT_TRUE(shown("Peaceful"));
    Slot(1)->OnItemSelect();  // holstered: unarmed, no crosshair
    Seconds(0.6);
    EXPECT_FALSE(shown("Enemy"));
    EXPECT_FALSE(shown("Peaceful"));
    // 65 off a full 100 leaves 35, which the bar shows as a fill of 0.35.
    Find<FPSPlayerController>("/Player")->ApplyDamage(65);
    Frames(2);
    EXPECT_FLOAT_EQ(Find<Image>("/Canvas/HealthBar/Fill")->fillAmount, 0.35f);
}

}  // namespace
}  // namespace uf
