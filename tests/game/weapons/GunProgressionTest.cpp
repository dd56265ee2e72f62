// What the shop's purchases do in a level: the first weapon from the last purchase, the
// upgrades on a gun's values, and the free guns at level milestones.
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/menu/MainMenuControllerScript.h"
#include "game/weapons/FirstWeaponTable.h"
#include "game/weapons/GunAmmoSetter.h"
#include "game/weapons/GunUnlockScript.h"
#include "game/weapons/setGunUpgrades.h"
#include "kits/fps/GunShooter.h"
#include "tests/game/GameFixture.h"

namespace uf {
namespace {

// Each row is a purchased gun number and the slot it must give. The 7 passed as second argument is
// the fallback: 24, 0 and -3 have no slot of their own and expect it back.
TEST(FirstWeaponTableTest, LastPurchaseGivesTheSlot) {
    const struct {
        int v, slot;
    } rows[] = {{1, 0}, {2, 3},  {3, 1},  {4, 2},   {5, 0},  {6, 5}, {7, 6}, {8, 7},
                {9, 4}, {10, 8}, {11, 9}, {23, 21}, {24, 7}, {0, 7}, {-3, 7}};
    for (const auto& r : rows) EXPECT_EQ(FirstWeaponTable::SlotFor(r.v, 7), r.slot) << r.v;
}

// Milestones match the exact level, not a range: 10 gives gun 2 and 12 gives gun 3, but 11 in
// between gives 0, which stands for no gun, as do 0 and 38.
TEST(GunUnlockMilestonesTest, LevelsGiveGuns) {
    const struct {
        int level, gun;
    } rows[] = {{10, 2}, {12, 3},  {15, 4},  {18, 5}, {21, 6}, {24, 7}, {28, 8},
                {32, 9}, {35, 10}, {37, 11}, {11, 0}, {0, 0},  {38, 0}};
    for (const auto& r : rows) EXPECT_EQ(GunUnlockScript::MilestoneGun(r.level), r.gun) << r.level;
}

class GunProgressionTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine.BeginStaging("t", "", 0);
        engine.CommitStaging();
    }
    // Builds a gun whose base values come from the setter and whose upgrades are looked up under
    // gun number 3. Neither shows on the returned shooter at once: a test has to run the clock
    // past 0.4 s for the base values and past 1 s for the upgrades.
    GunShooter* Gun(bool grenade) {
        GameObject* go = GameObject::Create("Gun");
        auto* gun = go->AddComponent<GunShooter>();
        auto* setter = go->AddComponent<GunAmmoSetter>();
        setter->FireRate = 10.0f;
        setter->TotalAmmo = 90;
        setter->FOV = 35;
        auto* upgrades = go->AddComponent<setGunUpgrades>();
        upgrades->GunID = 3;
        upgrades->isGenerade = grenade;
        return gun;
    }
};

// The first check, at 0.5 s, falls between the two steps, so it sees the bare 10 and 90. The
// second, at 1.1 s, sees both multiplied by 1.4: 14 shots a second and 126 rounds.
TEST_F(GunProgressionTest, BaseValuesAtPointFourSecondsThenUpgradesAtOne) {
    GunShooter* gun = Gun(false);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(gun->fireRate, 10.0f);
    EXPECT_EQ(gun->totalAmmo, 90);
    EXPECT_FLOAT_EQ(gun->ironSight.tweenFOVTo, 35.0f);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(gun->fireRate, 14.0f);  // never upgraded: 1.4 times
    EXPECT_EQ(gun->totalAmmo, 126);
}

TEST_F(GunProgressionTest, FullyUpgradedDoublesAndTheGrenadeKeepsItsValues) {
    // The literal is a hair above 1, and a full upgrade doubles the base values: 10 becomes 20 and
    // 90 becomes 180.
    PlayerPrefs::SetFloat("Gun3FireRateUpgrade", 1.0000001f);
    PlayerPrefs::SetFloat("Gun3MagzineUpgrade", 1.0000001f);
    GunShooter* gun = Gun(false);
    // Shares gun number 3 and so the same stored upgrades; only the grenade flag keeps its values
    // at 10 and 90.
    GunShooter* grenade = Gun(true);
    Seconds(1.1);
    EXPECT_FLOAT_EQ(gun->fireRate, 20.0f);
    EXPECT_EQ(gun->totalAmmo, 180);
    EXPECT_FLOAT_EQ(grenade->fireRate, 10.0f);
    EXPECT_EQ(grenade->totalAmmo, 90);
}

TEST_F(GunProgressionTest, UnlockWritesOwnershipOnceAndShowsTheGun) {
    GameObject* panel = GameObject::Create("Unlock");
    auto* unlock = panel->AddComponent<GunUnlockScript>();
    auto* label = GameObject::Create("Name")->AddComponent<Text>();
    unlock->GunNameText = label;
    // Gun numbers count from 1 while the list counts from 0, so level 10's gun 2 is the entry at
    // index 1, named "Gun 2".
    for (int n = 1; n <= 11; ++n) unlock->Guns.push_back({"Gun " + std::to_string(n), "pic"});
    MainMenuControllerScript::SelectedLevel = 10;
    unlock->UnlockGun();
    EXPECT_EQ(PlayerPrefs::GetInt("Weapon2", 0), 1);
    EXPECT_EQ(label->text, "Gun 2");
    EXPECT_EQ(CountLog("Not Unlocked"), 1);
    unlock->UnlockGun();  // already owned: the panel goes away, nothing written
    EXPECT_EQ(CountLog("Already Unlocked"), 1);
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace uf
