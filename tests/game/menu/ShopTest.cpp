// The menu's set-up, the gun list, buying guns and buying upgrades.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/game/menu/MenuFixture.h"

namespace uf {
namespace {

// Drives the menu's shop through its click handlers and checks the result in the stored keys, the
// visible objects and the log. Each test seeds PlayerPrefs first and then loads the shop, because
// set-up reads the store; a callback passed to the loader adjusts the menu or the store for that
// load. Guns are counted in two ways: CurrentGun and OnClickGunSelect take an index from 0, while
// stored keys and messages carry a number from 1, so index 2 is "Weapon3".
class ShopTest : public MenuFixture {};

TEST_F(ShopTest, SetUpMarksTheDefaultGunOwnedShowsTheBalanceAndOpensOnTheDefaultGun) {
    PlayerPrefs::SetInt("Coins", 1234);
    // The time scale, the restart level and the reward flag are static and may hold values from an
    // earlier game, so they are set to wrong values here to show that set-up resets them.
    Time::SetTimeScale(0.5f);
    MoveBetweenPointsHelperScript::LevelToRestartFrom = 7;
    AdManager::InGameReward = true;
    LoadShop();
    EXPECT_EQ(Int("Weapon4"), 1);
    EXPECT_EQ(TextOf("/Coins1"), "1234");
    EXPECT_EQ(TextOf("/Coins2"), "1234");
    // Index 3 is gun number 4, the one marked owned under "Weapon4" above.
    EXPECT_EQ(menu->CurrentGun, 3);
    EXPECT_EQ(ShownGun(), 3);
    EXPECT_EQ(TextOf("/ItemName"), "Service Pistol");
    EXPECT_EQ(TextOf("/ItemDescription"), "The gun you start with.");
    EXPECT_FALSE(Active("/Buy"));  // owned
    EXPECT_EQ(Sliders(), (std::array<float, 4>{0.4f, 0.4f, 0.4f, 0.4f}));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(MoveBetweenPointsHelperScript::LevelToRestartFrom, 0);
    EXPECT_FALSE(AdManager::InGameReward);
    EXPECT_EQ(MainMenuControllerScript::GameEnviroment, 0);
    EXPECT_EQ(CountLog("OnClickSelectEnviroment : 0"), 1);
    EXPECT_EQ(CountLog("gun change events"), 1);
}

TEST_F(ShopTest, TestModeWipesTheStoreAndGrantsHalfAMillionCoins) {
    // Progress left from before, which the wipe has to remove; "Weapon4" is present afterwards
    // only because set-up grants the default gun after wiping.
    PlayerPrefs::SetInt("Weapon3", 1);
    PlayerPrefs::SetInt("Env0LevelCleared", 2);
    LoadShop([](MainMenuControllerScript& m) { m.TestGame = true; });
    EXPECT_EQ(Coins(), 500000);
    EXPECT_FALSE(PlayerPrefs::HasKey("Weapon3"));
    EXPECT_EQ(MainMenuControllerScript::SelectedLevel, 0);
    EXPECT_EQ(Int("Weapon4"), 1);
}

TEST_F(ShopTest, PricesAreTripledOnceAndTheTripledPriceIsShownAndCharged) {
    // The rows stand one coin short of the price, exactly on it and well above it, so the
    // comparison must let an equal balance through.
    const struct {
        int balance;
        bool bought;
    } cases[] = {{1499, false}, {1500, true}, {4000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        ReloadShop([&] { PlayerPrefs::SetInt("Coins", c.balance); });
        menu->OnClickGunSelect(2);
        ASSERT_TRUE(Active("/Buy"));
        EXPECT_EQ(TextOf("/Buy/Price"), "1500");
        // Cleared after the selection, so the list compared below holds only what the purchase
        // logs.
        Debug::Clear();
        menu->OnClickBuyButton();
        EXPECT_EQ(Coins(), c.bought ? c.balance - 1500 : c.balance);
        EXPECT_EQ(TextOf("/Coins1"), std::to_string(Coins()));
        EXPECT_EQ(PlayerPrefs::HasKey("Weapon3"), c.bought);
        // The fixture's Int gives -12345 for a key that is not stored, which tells a missing key
        // from a stored 0.
        EXPECT_EQ(Int("LastPurchasedGunID"), c.bought ? 3 : -12345);
        EXPECT_EQ(Active("/Buy"), !c.bought);
        EXPECT_EQ(Active("/PurchaseSuccessful"), c.bought);
        EXPECT_EQ(Active("/NotEnoughCash"), !c.bought);
        const std::vector<std::string> expected =
            c.bought ? std::vector<std::string>{"CurrentGun: 2", "purchase events"}
                     : std::vector<std::string>{"CurrentGun: 2", "purchase fail events", "Can Not Buy Gun"};
        EXPECT_EQ(LogTexts(), expected);
    }
}

TEST_F(ShopTest, ASecondGunListSetUpNeitherTriplesAgainNorRenumbersTheButtons) {
    LoadShop();
    // The shop has already set up the list once while loading. Tripling the price a second time
    // would show 4500 instead of 1500.
    menu->InitGun();
    menu->OnClickGunSelect(2);
    EXPECT_EQ(TextOf("/Buy/Price"), "1500");
    EXPECT_EQ(menu->GunButtonsParent->GetChild(0)->gameObject()->name, "GunButton4");
    // The object's name carries the gun number and Count the index, so the first button pairs
    // "GunButton4" with 3.
    EXPECT_EQ(menu->GunButtonsParent->GetChild(0)->gameObject()->GetComponent<GunButtonScript>()->Count, 3);
}

TEST_F(ShopTest, AFreeGunNeverShowsTheBuyButtonAndIsNotSold) {
    // -1 leaves the key out altogether; the other values show that neither a stored 0 nor an odd 7
    // makes a free gun purchasable.
    for (const int stored : {-1, 0, 1, 7}) {
        SCOPED_TRACE(stored);
        ReloadShop([&] {
            PlayerPrefs::SetInt("Coins", 5000);
            if (stored >= 0) PlayerPrefs::SetInt("Weapon2", stored);
        });
        menu->OnClickGunSelect(2);  // gun 3 is for sale: the button shows ...
        ASSERT_TRUE(Active("/Buy"));
        menu->OnClickGunSelect(1);  // ... and the free gun hides it
        EXPECT_FALSE(Active("/Buy"));
        menu->OnClickBuyButton();
        EXPECT_EQ(Coins(), 5000);
        // The refused purchase must leave the key as it was: unchanged if stored, still missing if
        // not.
        EXPECT_EQ(Int("Weapon2"), stored >= 0 ? stored : -12345);
        EXPECT_FALSE(Active("/PurchaseSuccessful"));
    }
}

// Taking the coins for a gun that the purchase cannot mark owned (number 1, above 24), for a
// free gun or one owned already would buy nothing: the purchase is refused as a failure,
// without the not-enough-coins message, which would give a false reason.
TEST_F(ShopTest, AGunThePurchaseCannotMarkOwnedIsRefusedWithoutCharging) {
    // Far more than any purchase here needs, so a refusal cannot come from the balance.
    PlayerPrefs::SetInt("Coins", 5000);
    // Stored before loading, which makes the third row's gun one that is owned already.
    PlayerPrefs::SetInt("Weapon3", 1);
    LoadShop();
    const struct {
        int gunIndex;
        std::string reason;
    } cases[] = {{0, "Gun 1 is not for sale: only guns 2 to 24 are sold"},
                 {1, "Gun 2 is not for sale: it is free"},
                 {2, "Gun 3 is not for sale: it is owned already"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gunIndex);
        menu->OnClickGunSelect(c.gunIndex);
        Debug::Clear();
        menu->OnClickBuyButton();
        EXPECT_EQ(Coins(), 5000);
        EXPECT_FALSE(PlayerPrefs::HasKey("LastPurchasedGunID"));
        EXPECT_FALSE(Active("/PurchaseSuccessful"));
        EXPECT_FALSE(Active("/NotEnoughCash"));
        EXPECT_EQ(LogTexts(), (std::vector<std::string>{"CurrentGun: " + std::to_string(c.gunIndex),
                                                        "purchase fail events", "Can Not Buy Gun", c.reason}));
    }
    // Selecting and refusing gun 1 must not leave an ownership key behind.
    EXPECT_FALSE(PlayerPrefs::HasKey("Weapon1"));
}

TEST_F(ShopTest, GunTwentyFiveIsRefusedAndGunTwentyFourSold) {
    PlayerPrefs::SetInt("Coins", 100);
    LoadShop([](MainMenuControllerScript& m) {
        // The fixture's list holds five guns, so numbers 6 to 25 are appended in order and each
        // gun's index stays its number less one. Every gun also gets a button under the shared
        // parent.
        for (int number = 6; number <= 25; ++number) {
            GameObject* gun = GameObject::Create("Gun" + std::to_string(number));
            auto* record = gun->AddComponent<WeaponHelperScript>();
            record->WeaponID = number;
            // Set before the set-up triples prices, so each of these guns costs 30.
            record->WeaponPrice = 10;
            m.AvailableGuns.emplace_back(gun);
            GameObject* button = GameObject::Create("GunButton" + std::to_string(number));
            button->transform()->SetParent(m.GunButtonsParent.get());
            auto* script = button->AddComponent<GunButtonScript>();
            script->GunImage = button->AddComponent<Image>();
            button->AddComponent<Text>();
        }
    });
    // Index 24 is gun 25, just past the last number sold. The 100 coins would cover its price of
    // 30, so only the number can be the reason for the refusal.
    menu->OnClickGunSelect(24);
    menu->OnClickBuyButton();
    EXPECT_EQ(Coins(), 100);
    EXPECT_FALSE(PlayerPrefs::HasKey("Weapon25"));
    EXPECT_EQ(CountLog("Gun 25 is not for sale: only guns 2 to 24 are sold"), 1);
    menu->OnClickGunSelect(23);
    menu->OnClickBuyButton();
    // 100 less the tripled price of 30; the refused gun before it took nothing.
    EXPECT_EQ(Coins(), 70);
    EXPECT_EQ(Int("Weapon24"), 1);
    EXPECT_EQ(Int("LastPurchasedGunID"), 24);
}

TEST_F(ShopTest, NextAndPreviousWrapAndTheSlidersFollowTheShownGun) {
    // The keys use gun numbers, so these values show up at index 4 and index 0. The guns between
    // have nothing stored and show 0.4 on each slider.
    PlayerPrefs::SetFloat("Gun5PowerUpgrade", 0.8f);
    PlayerPrefs::SetFloat("Gun1RangeUpgrade", 0.7f);
    LoadShop();
    const struct {
        void (MainMenuControllerScript::*step)();
        int shown;
        std::string name;
        std::array<float, 4> sliders;
    } steps[] = {
        {&MainMenuControllerScript::OnClickNextGun, 4, "Assault Rifle", {0.8f, 0.4f, 0.4f, 0.4f}},
        {&MainMenuControllerScript::OnClickNextGun, 0, "Rusty Pistol", {0.4f, 0.7f, 0.4f, 0.4f}},
        {&MainMenuControllerScript::OnClickPreviousGun, 4, "Assault Rifle", {0.8f, 0.4f, 0.4f, 0.4f}},
        {&MainMenuControllerScript::OnClickPreviousGun, 3, "Service Pistol", {0.4f, 0.4f, 0.4f, 0.4f}},
    };
    // Loading already logs one such event, so the count starts from what is there, and each step
    // must add exactly one.
    int changes = CountLog("gun change events");
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        (menu->*s.step)();
        EXPECT_EQ(menu->CurrentGun, s.shown);
        EXPECT_EQ(ShownGun(), s.shown);
        EXPECT_EQ(TextOf("/ItemName"), s.name);
        EXPECT_EQ(Sliders(), s.sliders);
        EXPECT_EQ(CountLog("gun change events"), ++changes);
    }
}

TEST_F(ShopTest, AnUpgradeCostsOneThousandCoinsAndStartsFromHalf) {
    const struct {
        int balance;
        bool upgraded;
    } cases[] = {{999, false}, {1000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        ReloadShop([&] { PlayerPrefs::SetInt("Coins", c.balance); });
        menu->OnClickGunSelect(2);
        // A gun without stored upgrades shows 0.4, yet the purchase counts from 0.5, so the first
        // one gives 0.5 + 0.1 = 0.6 and not 0.5.
        EXPECT_EQ(Sliders(), (std::array<float, 4>{0.4f, 0.4f, 0.4f, 0.4f}));
        menu->OnClickUpgradeGun();
        EXPECT_EQ(Coins(), c.upgraded ? 0 : 999);
        EXPECT_EQ(Active("/NotEnoughCash"), !c.upgraded);
        const float expected = c.upgraded ? 0.6f : 0.5f;  // short: the sliders keep the action's 0.5
        EXPECT_EQ(Sliders(), (std::array<float, 4>{expected, expected, expected, expected}));
        EXPECT_EQ(PlayerPrefs::HasKey("Gun3PowerUpgrade"), c.upgraded);
        EXPECT_EQ(TextOf("/Coins2"), std::to_string(Coins()));
    }
}

TEST_F(ShopTest, FivePurchasesStoreTheSinglePrecisionSequenceAndTheSixthDoesNothing) {
    // Enough for seven upgrades, so the sixth click is turned down because the gun is full and not
    // for lack of coins.
    PlayerPrefs::SetInt("Coins", 7000);
    LoadShop();
    // Each value is the one before plus 0.1 in single precision, starting from 0.5. The rounding
    // adds up, and the values are compared exactly, so computing in double or rounding to tenths
    // would fail here.
    const float sequence[] = {0.6f, 0.70000005f, 0.8000001f, 0.9000001f, 1.0000001f};
    for (float value : sequence) {
        // No gun is selected first: the shop opens on gun 4, whose keys are read below.
        menu->OnClickUpgradeGun();
        EXPECT_EQ(StoredUpgrades(4), (std::array<float, 4>{value, value, value, value}));
    }
    EXPECT_EQ(Coins(), 2000);
    EXPECT_EQ(Sliders(), (std::array<float, 4>{1.0f, 1.0f, 1.0f, 1.0f}));  // kept in the slider's range
    menu->OnClickUpgradeGun();
    EXPECT_EQ(Coins(), 2000);
    // The store keeps the unrounded sum even though the slider shows 1.
    EXPECT_EQ(StoredUpgrades(4)[0], 1.0000001f);
    EXPECT_FALSE(Active("/NotEnoughCash"));
}

TEST_F(ShopTest, TheRangeUpgradeDecidesWhetherAGunCanStillBeUpgraded) {
    PlayerPrefs::SetInt("Coins", 5000);
    PlayerPrefs::SetFloat("Gun4RangeUpgrade", 1.0000001f);
    // One step short of full, so gun 5 can still be upgraded although its power is full already.
    PlayerPrefs::SetFloat("Gun5RangeUpgrade", 0.9000001f);
    PlayerPrefs::SetFloat("Gun5PowerUpgrade", 1.0000001f);
    LoadShop();
    menu->OnClickUpgradeGun();  // gun 4: range full, the others at 0.5 stay unbought
    EXPECT_EQ(Coins(), 5000);
    EXPECT_FALSE(PlayerPrefs::HasKey("Gun4PowerUpgrade"));
    menu->OnClickNextGun();
    menu->OnClickUpgradeGun();  // gun 5: every slider below 1 goes up, the full one stays
    EXPECT_EQ(Coins(), 4000);
    // In order: power was full and stays, range goes from 0.9000001 to 1.0000001, and the two
    // values never stored go from 0.5 to 0.6.
    EXPECT_EQ(StoredUpgrades(5), (std::array<float, 4>{1.0000001f, 1.0000001f, 0.6f, 0.6f}));
}

}  // namespace
}  // namespace uf
