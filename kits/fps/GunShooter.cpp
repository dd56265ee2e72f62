/*
 * Turns a held trigger into shots at a steady average rate and resolves each shot as rays or as a
 * pooled projectile. FixedUpdate reads the input, drives the iron sight and passes the trigger to
 * Trigger, which runs the cooldown and calls Shoot, or Dry when the magazine is empty. Shoot
 * spends the round and plays the effects, and each ray that strikes something ends in OnHit.
 * Update handles the reload input and the gun's sway and bob. isReloading blocks both firing and a
 * second reload, so it must be cleared on every way out of a reload.
 */
#include "kits/fps/GunShooter.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "kits/fps/AmmoManager.h"
#include "kits/fps/EffectSpawner.h"
#include "kits/fps/GunFiring.h"
#include "kits/fps/PlayerLink.h"
#include "kits/fps/PowerupsManager.h"

namespace uf {

UF_REGISTER(GunShooter, Behaviour) {
    t.Field("WeaponName", &GunShooter::WeaponName);
    t.Field("Weapon_ID", &GunShooter::Weapon_ID);
    t.Field("isAvailable", &GunShooter::isAvailable);
    t.Field("fireRate", &GunShooter::fireRate);
    t.Field("automatic", &GunShooter::automatic);
    t.Field("totalAmmo", &GunShooter::totalAmmo);
    t.Field("currentAmmo", &GunShooter::currentAmmo);
    t.Field("ammoCapacity", &GunShooter::ammoCapacity);
    t.Field("reloadTime", &GunShooter::reloadTime);
    t.Field("range", &GunShooter::range);
    t.Field("spread", &GunShooter::spread);
    t.Field("pellets", &GunShooter::pellets);
    t.Field("hitMask", &GunShooter::hitMask);
    t.Field("projectile", &GunShooter::projectile);
    t.Field("projectileForce", &GunShooter::projectileForce);
    t.Field("poolName", &GunShooter::poolName);
    t.Field("impactBlast", &GunShooter::impactBlast);
    t.Field("pushOnHit", &GunShooter::pushOnHit);
    t.Field("pushForce", &GunShooter::pushForce);
    t.Field("ironSight", &GunShooter::ironSight);
    t.Field("bulletHits", &GunShooter::bulletHits);
    t.Field("bob", &GunShooter::bob);
    t.Field("muzzle", &GunShooter::muzzle);
    t.Field("weaponCamera", &GunShooter::weaponCamera);
    t.Field("model", &GunShooter::model);
    t.Field("fireSound", &GunShooter::fireSound);
    t.Field("reloadSound", &GunShooter::reloadSound);
    t.Field("emptySound", &GunShooter::emptySound);
    t.Field("muzzleFlash", &GunShooter::muzzleFlash);
    t.Field("otherFlashes", &GunShooter::otherFlashes);
    t.Field("recoil", &GunShooter::recoil);
    t.ReadOnly("isReloading", &GunShooter::isReloading);
    t.Method("Reload", &GunShooter::Reload);
    t.Method("Shoot", &GunShooter::Shoot);
}

// One rule shared by all guns, created on first use. It starts empty, and OnHit skips it while it
// is.
GunShooter::HitRule& GunShooter::hitRule() {
    static HitRule rule;
    return rule;
}

void GunShooter::CheckFields(ReadContext& ctx) const { GunFiring::CheckStats(*this, ctx); }

void GunShooter::Start() {
    const Camera* cam = Camera::main();
    ironSight.Init(cam ? cam->fieldOfView : 60.0f, Time::timeScale(), transform());
    bob.Init(model.get());
    // Seeds the position so the first Update does not take the distance from the world origin as a
    // step walked.
    if (Transform* body = PlayerLink::Body()) lastBodyPosition_ = body->position();
    // FixedUpdate leaves the iron sight alone until this is set, since its tween needs what Init
    // was given.
    started_ = true;
}

void GunShooter::OnEnable() {
    cooldown_ = 0.0f;
    lookKnown_ = false;  // a gun drawn after a turn does not swing for it
    wasHeld_ =
        PlayerLink::Input().shootInput;  // a trigger held through the switch fires a semi-auto only on a new press
}

// If the flag stayed set after a reload was cut off here, the gun could neither fire nor reload
// again.
void GunShooter::OnDisable() {
    SetReloading(false);
    ironSight.RestNow();
}

// An inactive object cannot run the coroutine that lowers the sight; OnDisable has put it at rest
// in that case.
void GunShooter::OnUnequip() {
    if (gameObject()->activeInHierarchy()) StartCoroutine(ironSight.tweenIronSight(false));
}

// Seconds between shots: a fireRate of 10 gives 0.1. This runs every physics step, so a bad rate
// is logged once per gun and then treated as one shot a second.
float GunShooter::Interval() const {
    if (fireRate > 0.0f) return 1.0f / fireRate;
    if (!warnedRate_) {
        const_cast<GunShooter*>(this)->warnedRate_ = true;
        Debug::LogError("GunShooter on '" + name() + "': fireRate " + std::to_string(fireRate) +
                        " is not above 0; firing at 1 shot a second");
    }
    return 1.0f;
}

// Without an AmmoManager nothing counts as busy.
static bool Busy(const AmmoManager* ammo) { return ammo && (ammo->isEquipping || ammo->isThrowing); }

void GunShooter::FixedUpdate() {
    const WeaponInput input = PlayerLink::Input();
    const AmmoManager* ammo = AmmoManager::Instance.get();
    const bool equipping = ammo && ammo->isEquipping;
    if (ironSight.useIronsight && started_)
        StartCoroutine(
            ironSight.tweenIronSight(input.ironsightInput && !isReloading && !equipping && !input.inventoryInput));
    // Trigger runs on every step, blocked or not, so the cooldown keeps falling. A blocked trigger
    // is passed as released, so one still down when the block ends counts as a new press.
    Trigger(input.shootInput && !input.inventoryInput && !Busy(ammo));
}

// With fireRate 20 (interval 0.05) and a step of 0.02, the first held step brings the cooldown to
// -0.02, fires and leaves 0.03; the next shots fall on steps 3, 5, 8 and 10, or two in every five
// steps. At 100 shots a second each step fires twice.
void GunShooter::Trigger(bool held) {
    const float interval = Interval();
    const bool pressed = held && !wasHeld_;
    wasHeld_ = held;
    // The cooldown carries its remainder so the rate holds on average across fixed steps; an
    // idle trigger does not bank shots.
    cooldown_ = std::max(cooldown_ - Time::fixedDeltaTime(), held ? -interval : 0.0f);
    if (!held || isReloading) return;
    // A semi-automatic needs a new press for each shot, and a press made while the cooldown still
    // runs is not kept for later.
    if (!automatic && !pressed) return;
    // The small tolerance absorbs float rounding, which could otherwise leave a cooldown due at
    // zero slightly above it and delay the shot by a step.
    for (int shots = 0; cooldown_ <= 1e-5f && shots < GunFiring::kMaxShotsPerStep; ++shots) {
        if (currentAmmo <= 0) {
            Dry(pressed);
            return;
        }
        Shoot();
        cooldown_ += interval;
        if (!automatic) break;
    }
}

// Spare ammo turns an empty trigger into a reload. Otherwise the empty sound plays on the press
// only, so a held automatic does not repeat it every step.
void GunShooter::Dry(bool pressed) {
    if (totalAmmo > 0) {
        Reload();
        return;
    }
    if (pressed) AudioSource::PlayClipAtPoint(emptySound, transform()->position());
}

// Does not look at the cooldown, the magazine or a running reload; Trigger checks those before
// calling. One call costs one round however many pellets leave.
void GunShooter::Shoot() {
    if (!PowerupsManager::InfiniteAmmoActive()) currentAmmo = std::max(currentAmmo - 1, 0);
    if (!fireSound.empty()) AudioSource::PlayClipAtPoint(fireSound, transform()->position());
    Flash();
    bob.Kick(recoil);
    PlayerLink::KickView(recoil * 0.5f);
    PlayModelClip("fire");
    if (projectile) {
        FireProjectile();
    } else if (Camera* cam = AimCamera()) {
        Transform* view = cam->transform();
        const int mask = LayerMask::GetMask(hitMask);
        for (int i = 0; i < std::max(pellets, 1); ++i)
            CastPellet(view->position(), view->forward(), view->right(), view->up(), mask);
    } else {
        Debug::LogError("GunShooter on '" + name() + "': no weapon camera and no main camera to aim with");
    }
    // The reload starts with the last round, without waiting for another pull of the trigger.
    if (currentAmmo <= 0 && totalAmmo > 0) Reload();
}

// Takes the flashes in turn. With two in otherFlashes the order is muzzleFlash, the first, the
// second, then muzzleFlash again; an unset one leaves its turn dark. Stopping first restarts a
// flash that is still playing.
void GunShooter::Flash() {
    const std::size_t turn = flashTurn_++ % (otherFlashes.size() + 1);
    if (ParticleSystem* flash = turn == 0 ? muzzleFlash.get() : otherFlashes[turn - 1].get()) {
        flash->Stop();
        flash->Play();
    }
}

void GunShooter::CastPellet(const glm::vec3& origin, const glm::vec3& forward, const glm::vec3& right,
                            const glm::vec3& up, int mask) {
    // spread is the angle from the centre line to the cone's edge. At 5 degrees the offset is at
    // most tan(5°), about 0.087 per unit forward; the clamp at 45 keeps it from passing 1.
    const glm::vec2 off = Random::insideUnitCircle() * std::tan(glm::radians(std::clamp(spread, 0.0f, 45.0f)));
    const glm::vec3 direction = glm::normalize(forward + right * off.x + up * off.y);
    RaycastHit hit;
    if (Physics::Raycast(origin, direction, hit, std::max(range, 0.0f), mask)) OnHit(hit);
}

void GunShooter::FireProjectile() { GunFiring::FireProjectile(*this); }

Camera* GunShooter::AimCamera() const {
    if (Camera* cam = weaponCamera.get()) return cam;
    return Camera::main();
}

Transform* GunShooter::Muzzle() const {
    if (Transform* m = muzzle.get()) return m;
    return transform();
}

void GunShooter::OnHit(const RaycastHit& hit) {
    // The struck collider's own transform is preferred, so its tag picks the hit effect and it is
    // the one handed the damage.
    Transform* target = hit.collider ? hit.collider->transform() : hit.transform;
    if (!target) return;
    // The shared rule runs before the effect and the damage.
    if (const HitRule& rule = hitRule()) rule(*this, hit);
    EffectSpawner::SpawnHit(bulletHits.hits, target->gameObject()->tag, hit.point, hit.normal, target);
    bulletHits.GiveDamage(target, transform());
    Rigidbody* body = hit.rigidbody;
    // The push follows the aim camera's forward, not the pellet's own scattered direction.
    if (body && pushOnHit && !body->isKinematic)
        if (Camera* cam = AimCamera()) body->AddForce(cam->transform()->forward() * pushForce);
}

void GunShooter::OnRoundImpact(const glm::vec3& point) { GunFiring::Blast(*this, point); }

// The gun trails every turn of the view (touch, mouse or pad) a little and catches up.
void GunShooter::SwayWithView() {
    const Camera* cam = AimCamera();
    if (!cam) return;
    const glm::vec3 f = cam->transform()->forward();
    // Yaw is 0 along +z and 90 along +x; pitch is positive upwards. The clamp keeps asin from
    // returning NaN when rounding takes f.y just past 1.
    const glm::vec2 look(glm::degrees(std::atan2(f.x, f.z)), glm::degrees(std::asin(std::clamp(f.y, -1.0f, 1.0f))));
    if (lookKnown_) {
        glm::vec2 turned = look - lastLook_;
        // A turn from 179 to -179 degrees subtracts to -358, which this brings back to 2.
        turned.x = std::remainder(turned.x, 360.0f);  // across the ±180° seam the short way
        bob.Sway(turned);
    }
    lastLook_ = look;
    lookKnown_ = true;
}

// Quietly does nothing during a reload, on an inactive gun, with a full magazine or without spare
// ammo, so callers need not check first.
void GunShooter::Reload() {
    if (isReloading || !gameObject()->activeInHierarchy()) return;
    if (currentAmmo >= ammoCapacity || totalAmmo <= 0) return;
    StartCoroutine(ReloadRoutine());
}

Routine GunShooter::ReloadRoutine() {
    SetReloading(true);
    AudioSource::PlayClipAtPoint(reloadSound, transform()->position());
    viewModel_.PlayClipOver(*gameObject(), "reload", reloadTime);  // the hands finish as the rounds go in
    co_await WaitForSeconds{std::max(reloadTime, 0.0f)};
    // Worked out after the wait, from the ammo as it stands then. With a capacity of 30, 12 loaded
    // and 10 spare, 18 are wanted but 10 are taken, leaving 22 loaded and none spare.
    const int take = std::min(std::max(ammoCapacity - currentAmmo, 0), totalAmmo);
    currentAmmo += take;
    totalAmmo -= take;
    SetReloading(false);
}

void GunShooter::PlayModelClip(const std::string& clip) const { viewModel_.PlayClip(*gameObject(), clip); }

// Only the gun in hand may write the manager's flag; another gun being put away would otherwise
// clear it for the current one.
void GunShooter::SetReloading(bool on) {
    isReloading = on;
    if (AmmoManager* ammo = AmmoManager::Instance.get())
        if (ammo->currentWeapon.get() == gameObject()) ammo->isReloading = on;
}

void GunShooter::Update() {
    if (PlayerLink::Input().reloadInput) Reload();
    float moved = 0.0f;
    if (Transform* body = PlayerLink::Body()) {
        const glm::vec3 now = body->position();
        // Height is left out, so jumping and falling do not count as walking for the bob.
        moved = glm::length(glm::vec2(now.x - lastBodyPosition_.x, now.z - lastBodyPosition_.z));
        lastBodyPosition_ = now;
    }
    SwayWithView();
    bob.Update(Time::deltaTime(), moved);
    // Through a scope the gun itself is out of sight.
    if (Transform* m = model.get(); m && ironSight.firstPersonScope)
        m->gameObject()->SetActive(!(ironSight.isAimed() && transform()->localPosition() == ironSight.tweenPosition));
}

}  // namespace uf
