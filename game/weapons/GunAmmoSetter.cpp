/*
 * Validates a gun's base values and copies them into the GunShooter found on the same object.
 * Start looks the shooter up and schedules SetWeaponStats, which overwrites the shooter's values
 * with what the fields hold at that moment, so changes made to the shooter earlier are lost.
 */
#include "game/weapons/GunAmmoSetter.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeBuilder.h"
#include "kits/fps/GunShooter.h"

namespace uf {

UF_REGISTER(GunAmmoSetter, Behaviour) {
    t.Field("WS", &GunAmmoSetter::WS);
    t.Field("FireRate", &GunAmmoSetter::FireRate);
    t.Field("TotalAmmo", &GunAmmoSetter::TotalAmmo);
    t.Field("CurrentAmmo", &GunAmmoSetter::CurrentAmmo);
    t.Field("AmmoCapacity", &GunAmmoSetter::AmmoCapacity);
    t.Field("FOV", &GunAmmoSetter::FOV);
    t.Method("SetWeaponStats", &GunAmmoSetter::SetWeaponStats);
}

void GunAmmoSetter::CheckFields(ReadContext& ctx) const {
    auto refuse = [&](const char* field, const char* reason) {
        PointerScope scope(ctx, field);
        ctx.Error(reason);
    };
    // Written negated so that NaN is refused too.
    if (!(FireRate > 0.0f)) refuse("FireRate", "FireRate must be above 0 shots a second");
    if (AmmoCapacity <= 0) refuse("AmmoCapacity", "AmmoCapacity must be at least 1");
    if (TotalAmmo < 0) refuse("TotalAmmo", "TotalAmmo must be 0 or more");
    if (CurrentAmmo < 0) refuse("CurrentAmmo", "CurrentAmmo must be 0 or more");
    if (FOV < 1 || FOV > 179) refuse("FOV", "FOV must be 1..179 degrees");
}

void GunAmmoSetter::Start() {
    WS = GetComponent<GunShooter>();
    // The method is named by text, so renaming it means changing this string and the registration
    // as well.
    Invoke("SetWeaponStats", 0.4f);
}

void GunAmmoSetter::SetWeaponStats() {
    GunShooter* gun = WS.get();
    // Without a shooter, there is nothing to write to and the values are dropped silently.
    if (!gun) return;
    gun->fireRate = FireRate;
    gun->totalAmmo = TotalAmmo;
    gun->currentAmmo = CurrentAmmo;
    gun->ammoCapacity = AmmoCapacity;
    gun->ironSight.tweenFOVTo = static_cast<float>(FOV);
}

}  // namespace uf
