/*
 * Gathers player state from several first-person components into one object that is reachable
 * through Instance. Each LateUpdate copies life and health from the controller, raises the events
 * for changes, then refreshes the weapon flags and the object under the view's centre. Handlers
 * run inside that update, before ReadWeapon and ReadAim, so during an event the weapon and aim
 * values are still those of the previous pass.
 */
#include "kits/tps/TPSPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "kits/display/GameEvents.h"
#include "kits/fps/AmmoManager.h"
#include "kits/fps/FPSPlayerController.h"
#include "kits/fps/GunShooter.h"
#include "kits/fps/PlayerLink.h"
#include "kits/fps/WeaponHandler.h"

namespace uf {

Ref<TPSPlayer> TPSPlayer::Instance;

UF_REGISTER(TPSPlayer, Behaviour) {
    t.ReadOnly("isAlive", &TPSPlayer::isAlive);
    t.ReadOnly("isRunning", &TPSPlayer::isRunning);
    t.ReadOnly("isUnarmed", &TPSPlayer::isUnarmed);
    t.ReadOnly("isThrowing", &TPSPlayer::isThrowing);
    t.ReadOnly("isDriving", &TPSPlayer::isDriving);
    t.ReadOnly("isAiming", &TPSPlayer::isAiming);
    t.ReadOnly("scopeIsFirstPerson", &TPSPlayer::scopeIsFirstPerson);
    t.ReadOnly("hitPoints", &TPSPlayer::hitPoints);
    t.Field("aimRange", &TPSPlayer::aimRange);
}

void TPSPlayer::Awake() { Instance = this; }

void TPSPlayer::OnDestroy() {
    // Clears the pointer only if it is still this object, so a newer player that has already taken
    // over stays registered.
    if (Instance.get() == this) Instance = nullptr;
}

void TPSPlayer::LateUpdate() {
    // Without a controller the last known life and health values stay as they are.
    if (const FPSPlayerController* body = PlayerLink::Controller()) {
        isAlive = !body->isDead;
        isRunning = body->isRunning();
        // Scales health to percent: 45 of 150 gives 30. A maximum of zero or less is replaced by
        // 100, which avoids dividing by zero.
        const float hp =
            static_cast<float>(body->health) * 100.0f / static_cast<float>(body->maxHealth > 0 ? body->maxHealth : 100);
        if (hp != hitPoints) {
            hitPoints = hp;
            GameEvents::PlayerHitPointsChanged.Raise();
        }
    }
    // The latch makes death raise its event once, although isAlive stays false on later frames.
    if (!isAlive && !diedRaised_) {
        diedRaised_ = true;
        GameEvents::PlayerDied.Raise();
    }
    ReadWeapon();
    ReadAim();
}

void TPSPlayer::ReadWeapon() {
    const AmmoManager* ammo = AmmoManager::Instance.get();
    isThrowing = ammo && ammo->isThrowing;
    const WeaponHandler* handler = WeaponHandler::Instance.get();
    const GameObject* weapon = handler ? handler->currentWeapon() : nullptr;
    // A non-null weapon implies a non-null handler, so the short circuit protects the isHolstered
    // call.
    isUnarmed = !weapon || handler->isHolstered();
    const GunShooter* gun = weapon && !isUnarmed ? weapon->GetComponent<GunShooter>() : nullptr;
    isAiming = gun && gun->ironSight.isAimed();
    scopeIsFirstPerson = gun && gun->ironSight.firstPersonScope;
}

void TPSPlayer::ReadAim() {
    // Reset first, so a missing camera or a ray that hits nothing leaves no stale target.
    aimHit = nullptr;
    const Camera* cam = Camera::main();
    if (!cam) return;
    // Removes the Player layer's bit so the ray passes the player's own colliders on it; layer 8,
    // for example, would clear bit value 256.
    const int mask = Physics::kDefaultRaycastLayers & ~(1 << LayerMask::NameToLayer("Player"));
    RaycastHit hit;
    if (Physics::Raycast(cam->transform()->position(), cam->transform()->forward(), hit, aimRange, mask,
                         QueryTriggerInteraction::Ignore))
        aimHit = hit.collider ? hit.collider->gameObject() : nullptr;
}

}  // namespace uf
