/*
 * Checks a gun's stats and carries out the two kinds of shot effect that create objects: a pooled
 * projectile and an impact blast. No state is kept here; everything is read from the gun passed
 * in. GunShooter calls CheckStats from its field check, FireProjectile from Shoot, and Blast from
 * OnRoundImpact.
 */
#include "kits/fps/GunFiring.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/scene/ObjectCloner.h"
#include "kits/fps/GunShooter.h"
#include "kits/fps/IThrowable.h"
#include "kits/fps/ObjectPool.h"
#include "kits/fps/PlayerLink.h"
#include "kits/fps/WeaponProjectile.h"

namespace uf {

namespace {

// The scope adds the field to the error's path and takes it off again on return, so later errors
// are not reported under it.
void Refuse(ReadContext& ctx, const char* field, const std::string& reason) {
    PointerScope scope(ctx, field);
    ctx.Error(reason);
}

}  // namespace

// Each failed rule adds its own error, so one pass can report several. The float rules are written
// as a negated range, which also refuses NaN. currentAmmo may exceed ammoCapacity without an
// error.
void GunFiring::CheckStats(const GunShooter& gun, ReadContext& ctx) {
    if (!(gun.fireRate > 0.0f)) Refuse(ctx, "fireRate", "fireRate must be above 0 shots a second");
    if (gun.ammoCapacity <= 0) Refuse(ctx, "ammoCapacity", "ammoCapacity must be at least 1");
    if (gun.currentAmmo < 0) Refuse(ctx, "currentAmmo", "currentAmmo must be 0 or more");
    if (gun.totalAmmo < 0) Refuse(ctx, "totalAmmo", "totalAmmo must be 0 or more");
    if (gun.pellets < 1) Refuse(ctx, "pellets", "pellets must be at least 1");
    if (!(gun.reloadTime >= 0.0f)) Refuse(ctx, "reloadTime", "reloadTime must be 0 or more seconds");
    if (!(gun.range > 0.0f)) Refuse(ctx, "range", "range must be above 0");
    if (!(gun.spread >= 0.0f && gun.spread <= 45.0f)) Refuse(ctx, "spread", "spread must be 0..45 degrees");
    if (gun.bulletHits.minDamage > gun.bulletHits.maxDamage) {
        // Nested with the scope in Refuse, so the error points at minDamage inside bulletHits.
        PointerScope scope(ctx, "bulletHits");
        Refuse(ctx, "minDamage", "minDamage is above maxDamage");
    }
    if (gun.projectile && gun.poolName.empty()) Refuse(ctx, "poolName", "a projectile gun needs a pool name");
    if (const GameObject* blast = gun.impactBlast.get(); blast && !blast->GetComponent<IThrowable>())
        Refuse(ctx, "impactBlast", "the impact blast '" + blast->name + "' carries no throwable item (ThrowableItem)");
    for (std::size_t i = 0; i < gun.hitMask.size(); ++i)
        if (LayerMask::NameToLayer(gun.hitMask[i]) < 0) {
            // The path names the list and then the index, so each unknown layer is reported at its
            // own entry.
            PointerScope list(ctx, "hitMask");
            PointerScope item(ctx, i);
            ctx.Error("no layer named \"" + gun.hitMask[i] + "\"");
        }
}

void GunFiring::FireProjectile(GunShooter& gun) {
    const Transform* muzzle = gun.Muzzle();
    GameObject* bullet = ObjectPool::Take(gun.poolName, muzzle->position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The round has already been spent by Shoot when the pool gives nothing.
    if (!bullet) return;
    WeaponProjectile* round = bullet->GetComponent<WeaponProjectile>();
    if (!round) {
        Debug::LogError("GunShooter on '" + gun.name() + "': the pool \"" + gun.poolName +
                        "\" holds no WeaponProjectile");
        // The object goes back to the pool, so a wrongly filled pool is not drained shot by shot.
        ObjectPool::Return(gun.poolName, bullet);
        return;
    }
    // The round gets the gun itself along with the force and damage settings.
    round->Initialize(gun.projectileForce, gun.bulletHits, &gun);
}

void GunFiring::Blast(GunShooter& gun, const glm::vec3& point) {
    const GameObject* model = gun.impactBlast.get();
    if (!model) return;
    // Checked on the template before copying, because the copy's component is used below without a
    // test.
    if (!model->GetComponent<IThrowable>()) {
        Debug::LogError("GunShooter on '" + gun.name() + "': the impact blast '" + model->name +
                        "' carries no throwable item");
        return;
    }
    GameObject* blast = ObjectCloner::Instantiate(*model, point, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!blast) return;
    blast->SetActive(true);
    blast->GetComponent<IThrowable>()->DetonateNow(PlayerLink::Controller());
}

}  // namespace uf
