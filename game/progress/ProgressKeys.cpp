/*
 * Forms the preference keys and adds to the coin balance. The texts are the storage format: a
 * changed prefix or suffix, spelling included, makes values saved under the old key unreachable.
 */
#include "game/progress/ProgressKeys.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/Constants.h"

namespace uf {

const std::string ProgressKeys::Coins = "Coins";
const std::string ProgressKeys::LastPurchasedGunID = "LastPurchasedGunID";
const std::string ProgressKeys::SoundFXTick = "SoundFXTick";
const std::string ProgressKeys::BGTick = "BGTick";

std::string ProgressKeys::Weapon(int gunNumber) { return "Weapon" + std::to_string(gunNumber); }
std::string ProgressKeys::GunPowerUpgrade(int n) { return "Gun" + std::to_string(n) + "PowerUpgrade"; }
std::string ProgressKeys::GunRangeUpgrade(int n) { return "Gun" + std::to_string(n) + "RangeUpgrade"; }
std::string ProgressKeys::GunFireRateUpgrade(int n) { return "Gun" + std::to_string(n) + "FireRateUpgrade"; }
std::string ProgressKeys::GunMagzineUpgrade(int n) { return "Gun" + std::to_string(n) + "MagzineUpgrade"; }
std::string ProgressKeys::EnvLevelCleared(int environment) {
    return "Env" + std::to_string(environment) + "LevelCleared";
}
// Refers to a string defined in another source file, so don't call it during static
// initialisation, when that string may not be constructed yet.
const std::string& ProgressKeys::LevelToRestartFrom() { return Constants::LevelToRestartFrom; }

// A missing balance counts as 0; with 120 stored, an amount of 50 writes 170.
void ProgressKeys::AddCoins(int amount) {
    PlayerPrefs::SetInt(Coins, PlayerPrefs::GetInt(Coins, 0) + amount);
    PlayerPrefs::Save();
}

}  // namespace uf
