/*
 * Scales the fire rate and ammunition of the GunShooter on the same object by two factors read
 * from PlayerPrefs under keys built from GunID.
 */
#include "game/weapons/setGunUpgrades.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/progress/ProgressKeys.h"
#include "kits/fps/GunShooter.h"

namespace uf {

UF_REGISTER(setGunUpgrades, Behaviour) {
    t.Field("WS", &setGunUpgrades::WS);
    t.Field("GunID", &setGunUpgrades::GunID);
    t.Field("isGenerade", &setGunUpgrades::isGenerade);
    t.Method("setProperties", &setGunUpgrades::setProperties);
}

namespace {
constexpr float kNoUpgrade = 0.4f;
}

void setGunUpgrades::Start() {
    WS = GetComponent<GunShooter>();
    if (!isGenerade) Invoke("setProperties", 1.0f);
}

void setGunUpgrades::setProperties() {
    GunShooter* gun = WS.get();
    if (!gun) return;
    const float f = PlayerPrefs::GetFloat(ProgressKeys::GunFireRateUpgrade(GunID), kNoUpgrade);
    const float m = PlayerPrefs::GetFloat(ProgressKeys::GunMagzineUpgrade(GunID), kNoUpgrade);
    // Grows the current value, so a second call would compound: at 0.4, a rate of 10 becomes 14,
    // then 19.6.
    gun->fireRate = gun->fireRate + f * gun->fireRate;
    // The result is cut to a whole number: 12 rounds at 0.4 make 16.8, stored as 16.
    gun->totalAmmo = static_cast<int>(static_cast<float>(gun->totalAmmo) + m * static_cast<float>(gun->totalAmmo));
}

}  // namespace uf
