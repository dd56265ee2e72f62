// The shipped assault rifle in the player's prefab, driven through the game binary: holding the
// fire button empties the magazine at the upgraded rate, the gun reloads from its reserve, and
// every ray hit takes 10 from the target's health.
#include <gtest/gtest.h>

#include "tests/game/HeadlessRun.h"

namespace uf {
namespace {

class FiringRunTest : public HeadlessRun {};

TEST_F(FiringRunTest, HeldFireEmptiesTheMagazineAtTheRateReloadsAndHitsTheTarget) {
    // Gun 5 owned and bought last: it is the first weapon. Nothing upgraded: 9 x 1.4 = 12.6
    // shots a second, 120 x 1.4 = 168 rounds in reserve.
    Write("prefs.json", R"({"format": 1, "int": {"Weapon5": 1, "LastPurchasedGunID": 5}, "float": {}, "string": {}})");
    const std::string d1 = (dir / "d1.json").string(), d2 = (dir / "d2.json").string(), d3 = (dir / "d3.json").string();
    // The trigger goes down 1.5 s in; the 30th shot is due 29 / 12.6 = 2.30 s later.
    const std::string input = Write("fire.txt",
                                    "@frame 90 press /GameController/HUD/FireButton\n"
                                    "@frame 220 dump " +
                                        d1 +
                                        "\n"  // 2.17 s: 28 shots
                                        "@frame 235 dump " +
                                        d2 +
                                        "\n"  // 2.42 s: 30, reloading
                                        "@frame 240 release /GameController/HUD/FireButton\n"
                                        "@frame 340 dump " +
                                        d3 + "\n");  // 1.6 s reload done
    int code = 0;
    const std::string log = Run("--scene tests/scenes/weapons/firing.json --frames 341 --input " + input, code);
    ASSERT_EQ(code, 0) << log;
    EXPECT_EQ(Count(log, "error: "), 0) << log;
    EXPECT_EQ(Count(log, "** WeaponToEquip: 0"), 1);
    const std::string gun = "/Player/Main Camera/Guns/Gun5";
    const json first = json::parse(Read(d1)), second = json::parse(Read(d2)), third = json::parse(Read(d3));
    EXPECT_NEAR(Field(first, gun, "GunShooter", "fireRate").get<float>(), 12.6f, 1e-4f);
    EXPECT_EQ(Field(first, gun, "GunShooter", "currentAmmo"), 2);
    EXPECT_EQ(Field(first, "/Target", "HealthScript", "Health"), 1000 - 28 * 10);
    EXPECT_EQ(Field(second, gun, "GunShooter", "currentAmmo"), 0);
    EXPECT_EQ(Field(second, gun, "GunShooter", "isReloading"), true);
    EXPECT_EQ(Field(second, "/GameController/HUD/WeaponHud", "AmmoManager", "isReloading"), true);
    EXPECT_EQ(Field(second, "/Target", "HealthScript", "Health"), 1000 - 30 * 10);
    EXPECT_EQ(Field(third, gun, "GunShooter", "currentAmmo"), 30);
    EXPECT_EQ(Field(third, gun, "GunShooter", "totalAmmo"), 168 - 30);
    EXPECT_EQ(Field(third, gun, "GunShooter", "isReloading"), false);
}

}  // namespace
}  // namespace uf
