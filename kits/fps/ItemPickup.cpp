/*
 * Turns an item in place and, when a collider belonging to the player enters it, hands its
 * contents over and destroys the item. OnTriggerEnter decides who may take it; Apply does the
 * giving through the shared manager for the item's kind and makes no such check itself.
 */
#include "kits/fps/ItemPickup.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeBuilder.h"
#include "kits/fps/AmmoManager.h"
#include "kits/fps/FPSPlayerController.h"
#include "kits/fps/GrenadeThrower.h"
#include "kits/fps/GunShooter.h"
#include "kits/fps/PowerupsManager.h"

namespace uf {

UF_REGISTER(ItemPickup, Behaviour) {
    t.Field("kind", &ItemPickup::kind);
    t.Field("powerup", &ItemPickup::powerup);
    t.Field("amount", &ItemPickup::amount);
    t.Field("spinSpeed", &ItemPickup::spinSpeed);
    t.Method("Apply", &ItemPickup::Apply);
}

// Scaled by the frame time, so 90 degrees a second is 1.5 degrees in a frame of 1/60 second.
void ItemPickup::Update() { transform()->Rotate(glm::vec3(0.0f, spinSpeed * Time::deltaTime(), 0.0f), false); }

void ItemPickup::OnTriggerEnter(Collider* other) {
    // Destruction is deferred, so a second player collider entering before the object goes would
    // otherwise collect the item twice.
    if (!other || IsDestroyPending() || !other->gameObject()->GetComponentInParent<FPSPlayerController>()) return;
    Apply();
}

void ItemPickup::Apply() {
    switch (kind) {
        case PickupKind::Powerup:
            if (PowerupsManager* manager = PowerupsManager::Instance.get()) manager->Add(powerup, amount);
            break;
        case PickupKind::Grenade:
            if (GrenadeThrower* thrower = GrenadeThrower::Instance.get()) thrower->AddGrenades(amount);
            break;
        case PickupKind::Ammo:
            // The rounds go to totalAmmo, not currentAmmo: a gun with 90 in reserve and an amount
            // of 30 ends at 120, its magazine unchanged.
            if (const AmmoManager* ammo = AmmoManager::Instance.get())
                if (GameObject* weapon = ammo->currentWeapon.get())
                    if (GunShooter* gun = weapon->GetComponent<GunShooter>()) gun->totalAmmo += amount;
            break;
    }
    AudioSource::PlayClipAtPoint("purchase", transform()->position(), 0.6f);
    Object::Destroy(gameObject());
}

}  // namespace uf
