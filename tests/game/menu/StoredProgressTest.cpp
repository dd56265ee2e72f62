// The stored keys as the game forms them, and the menu's rewarded-video payment.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/progress/Constants.h"
#include "game/progress/ProgressKeys.h"
#include "tests/game/GameFixture.h"

namespace uf {
namespace {

// Pins the exact text of the stored keys and the effect of a completed reward on the coins. The
// key texts matter because a saved game is found again only under the same spelling, "Magzine"
// included. The reward test works on a real preferences file and reads it back as JSON.
TEST(ProgressKeys, BuiltKeysCarryThePlainDecimalNumber) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {ProgressKeys::Weapon(4), "Weapon4"},
        {ProgressKeys::Weapon(24), "Weapon24"},
        {ProgressKeys::GunFireRateUpgrade(12), "Gun12FireRateUpgrade"},
        {ProgressKeys::GunPowerUpgrade(3), "Gun3PowerUpgrade"},
        {ProgressKeys::GunRangeUpgrade(1), "Gun1RangeUpgrade"},
        {ProgressKeys::GunMagzineUpgrade(7), "Gun7MagzineUpgrade"},
        {ProgressKeys::EnvLevelCleared(0), "Env0LevelCleared"},
        {ProgressKeys::EnvLevelCleared(10), "Env10LevelCleared"},
        {ProgressKeys::LevelToRestartFrom(), "LevelToRestartFrom"},
        {Constants::LevelToRestartFrom, "LevelToRestartFrom"},
    };
    for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

class MenuRewardTest : public GameFixture {};

TEST_F(MenuRewardTest, TheRewardAddsOneHundredCoinsAndMakesThemDurable) {
    const auto file =
        std::filesystem::temp_directory_path() / ("uf-menu-reward-" + std::to_string(::getpid()) + ".json");
    // A file left by an earlier run with the same process id would otherwise be loaded as the
    // starting store.
    std::filesystem::remove(file);
    PlayerPrefs::Open(file);
    PlayerPrefs::SetInt("Coins", 250);
    engine.BeginStaging("t", "", 0);
    engine.CommitStaging();
    GameObject::Create("Menu")->AddComponent<MainMenuControllerScript>()->OnRewardComplete();
    // Read from disk while the store is still open, so the 250 + 100 = 350 coins can only be there
    // if the reward itself caused a save.
    nlohmann::json saved;
    std::ifstream(file) >> saved;
    EXPECT_EQ(saved["int"]["Coins"], 350);
    PlayerPrefs::Close(false);
    std::filesystem::remove(file);
    // The store may leave a backup beside its file, so that goes too.
    std::filesystem::remove(file.string() + ".bak");
}

}  // namespace
}  // namespace uf
