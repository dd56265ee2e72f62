/*
 * Moves a shell one straight step per frame and ends it at the first contact or when its time is
 * up. Update tests the step's line before moving, and both endings go through Explode, whose flag
 * lets it run once.
 */
#include "kits/fps/TurretProjectile.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeBuilder.h"
#include "kits/fps/FPSPlayerController.h"

namespace uf {

UF_REGISTER(TurretProjectile, Behaviour) {
    t.Field("speed", &TurretProjectile::speed);
    t.Field("damage", &TurretProjectile::damage);
    t.Field("lifetime", &TurretProjectile::lifetime);
    t.ReadOnly("exploded", &TurretProjectile::exploded);
    t.Method("Explode", &TurretProjectile::Explode);
}

void TurretProjectile::OnEnable() { age_ = 0.0f; }

void TurretProjectile::Update() {
    if (exploded) return;
    age_ += Time::deltaTime();
    if (age_ >= lifetime) return Explode();
    const glm::vec3 from = transform()->position();
    const glm::vec3 to = from + transform()->forward() * (speed * Time::deltaTime());
    RaycastHit hit;
    // The whole step is tested, 0.4 units at speed 20 and 0.02 s, so a thin wall between two
    // positions is not skipped. Triggers do not stop the shell.
    if (Physics::Linecast(from, to, hit, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore)) {
        transform()->SetPosition(hit.point);
        // The collider struck may sit on a child of the player, hence the search up through the
        // parents.
        if (hit.transform)
            if (auto* player = hit.transform->GetComponentInParent<FPSPlayerController>()) player->ApplyDamage(damage);
        return Explode();
    }
    transform()->SetPosition(to);
}

void TurretProjectile::Explode() {
    if (exploded) return;
    exploded = true;
    if (auto* sound = GetComponent<AudioSource>()) sound->PlayOneShot("explosion");
    Destroy(gameObject());
}

}  // namespace uf
