#pragma once
#include <string>

namespace uf {

// Every key the game keeps in the preferences store, and how the built ones are formed: a
// fixed prefix, the number in plain decimal (never padded), and a suffix where there is one.
// N is the gun number (menu list position + 1, level gun slot + 1); E the environment index.
//
//   key                           type   default the reader passes
//   Coins                          int    0
//   Weapon<N>                      int    0        1 = gun N owned; never written 0
//   Gun<N>PowerUpgrade             float  0.4 menu display, 0.5 upgrade action
//   Gun<N>RangeUpgrade             float  0.4 menu display, 0.5 upgrade action
//   Gun<N>FireRateUpgrade          float  0.4 display and level, 0.5 upgrade action
//   Gun<N>MagzineUpgrade           float  0.4 display and level, 0.5 upgrade action
//   Env<E>LevelCleared             int    0 menu and completion count, 1 Streets level set-up
//   LevelToRestartFrom             int    0        (text held by Constants::LevelToRestartFrom)
//   LastPurchasedGunID             int    0
//   SoundFXTick                    int    1        1 = effects on
//   BGTick                         int    1        1 = music on
//
// Every writer flushes at once, except the completion count, which becomes durable with the
// next flush of any writer.
class ProgressKeys {
public:
    static const std::string Coins;
    static const std::string LastPurchasedGunID;
    static const std::string SoundFXTick;
    static const std::string BGTick;

    static std::string Weapon(int gunNumber);
    static std::string GunPowerUpgrade(int gunNumber);
    static std::string GunRangeUpgrade(int gunNumber);
    static std::string GunFireRateUpgrade(int gunNumber);
    static std::string GunMagzineUpgrade(int gunNumber);
    static std::string EnvLevelCleared(int environment);
    static const std::string& LevelToRestartFrom();

    // Read-modify-write of the balance, flushed; used by every coin award.
    static void AddCoins(int amount);
};

}  // namespace uf
