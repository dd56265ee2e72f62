/*
 * Takes a breakable prop from damage to removal. OnDamage lowers Health and at zero calls
 * DestroyObject, while OnExplosion breaks the prop without touching Health; both breaks share the
 * hasExploded latch, LoosenPieces and the FadeMesh coroutine. Awake has to run first, because the
 * pieces, the fade and the health fraction rest on the renderer list and starting health it
 * records. With fadeMesh off, no fade starts and the pieces are not removed here.
 */
#include "game/weapons/DestructibleProps.h"

#include <glm/geometric.hpp>

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/HealthScript.h"
#include "game/level/GameControllerScript.h"
#include "game/weapons/DropItems.h"
#include "game/weapons/EnemyKinds.h"
#include "kits/fps/EffectSpawner.h"
#include "kits/fps/HealthBar.h"
#include "kits/fps/PlayerDialogueManager.h"
#include "kits/zombie/ZombieAI.h"

namespace uf {

UF_REGISTER(DestructibleProps, Behaviour) {
    t.Field("GCS", &DestructibleProps::GCS);
    t.Field("Health", &DestructibleProps::Health);
    t.Field("_destructionForce", &DestructibleProps::_destructionForce);
    t.Field("range", &DestructibleProps::range);
    t.Field("fadeMesh", &DestructibleProps::fadeMesh);
    t.Field("fadeMeshDelay", &DestructibleProps::fadeMeshDelay);
    t.Field("fadeMeshDuration", &DestructibleProps::fadeMeshDuration);
    t.Field("destructionFX", &DestructibleProps::destructionFX);
    t.Field("destructionSFX", &DestructibleProps::destructionSFX);
    t.ReadOnly("childRenderers", &DestructibleProps::childRenderers);
    t.Field("healthBar", &DestructibleProps::healthBar);
    t.ReadOnly("hasExploded", &DestructibleProps::hasExploded);
    t.Field("DistanceToKill", &DestructibleProps::DistanceToKill);
    t.Method("OnDamage", &DestructibleProps::OnDamage);
    t.Method("DestroyObject", &DestructibleProps::DestroyObject);
    t.Routine("FadeMesh", &DestructibleProps::FadeMesh);
}

namespace {
constexpr int kZombieDamage = 500;
constexpr int kDogDamage = 200;
}  // namespace

void DestructibleProps::CheckFields(ReadContext& ctx) const {
    auto refuse = [&](const char* field, const char* reason) {
        PointerScope scope(ctx, field);
        ctx.Error(reason);
    };
    // The negated comparison also refuses NaN, which a plain "< 0" test would let through.
    if (!(fadeMeshDelay >= 0.0f)) refuse("fadeMeshDelay", "fadeMeshDelay must be 0 or more seconds");
    if (!(fadeMeshDuration >= 0.0f)) refuse("fadeMeshDuration", "fadeMeshDuration must be 0 or more seconds");
    if (!(range >= 0.0f)) refuse("range", "range must be 0 or more");
}

void DestructibleProps::Awake() {
    childRenderers.clear();
    for (MeshRenderer* r : GetComponentsInChildren<MeshRenderer>(true)) childRenderers.emplace_back(r);
    // Keeps HealthFraction's divisor at 1 or more: a prop set up with Health 0 or -5 records 1.
    startHealth_ = Health > 0 ? Health : 1;
}

void DestructibleProps::Start() {
    GCS = FindObjectOfType<GameControllerScript>();
    // Replaces whatever distance was set before Start, so for an object of this name the field's
    // configured value has no effect.
    if (name() == "CopCar") DistanceToKill = 10.0f;
}

float DestructibleProps::HealthFraction() const {
    // Not clamped: from a start of 100, 40 left gives 0.4, and a further hit of 60 gives -0.2.
    return static_cast<float>(Health) / static_cast<float>(startHealth_);
}

// A broken prop that has not been removed yet can still be hit: its bar animates and Health sinks
// further, but the latch in DestroyObject prevents a second break.
void DestructibleProps::OnDamage(int amount) {
    if (HealthBar* bar = healthBar.get()) bar->StartAnimation();
    Health -= amount;
    if (Health <= 0) DestroyObject();
}

void DestructibleProps::LoosenPieces(bool detach, float force, const glm::vec3& centre, float radius) {
    // Switched off before the pieces get their push. If the prop's own object is in
    // childRenderers, the loop below switches this collider on again.
    if (Collider* own = GetComponent<Collider>()) own->SetEnabled(false);
    for (const Ref<MeshRenderer>& piece : childRenderers) {
        MeshRenderer* r = piece.get();
        if (!r) continue;
        GameObject* go = r->gameObject();
        // The prop itself may be in the list, and it keeps its parent; only the other pieces are
        // cut loose.
        if (detach && go != gameObject()) go->transform()->SetParent(nullptr, true);
        if (Collider* c = go->GetComponent<Collider>()) c->SetEnabled(true);
        Rigidbody* body = go->GetComponent<Rigidbody>();
        // The explosion force acts on a rigid body, so a piece without one gets it here.
        if (!body) body = go->AddComponent<Rigidbody>();
        body->AddExplosionForce(force, centre, radius);
        if (!detach) body->collisionDetection = CollisionDetectionMode::Discrete;
    }
}

void DestructibleProps::DestroyObject() {
    if (hasExploded) return;
    // Set before the work below, so a call that arrives while it runs returns at once.
    hasExploded = true;
    if (PlayerDialogueManager* talk = PlayerDialogueManager::Instance.get()) talk->PlayDialogue(1);
    LoosenPieces(false, _destructionForce, transform()->position(), range);
    if (const ParticleSystem* fx = destructionFX.get())
        EffectSpawner::PlayCopy(*fx, transform()->position(), transform()->rotation(), transform(), 3.0f);
    AudioSource::PlayClipAtPoint(destructionSFX, transform()->position());
    // Items wait as long as the pieces do. With the defaults both start changing at 5 s: the items
    // grow until about 5.25 s and the prop is removed at about 5.5 s.
    if (DropItems* drops = GetComponent<DropItems>()) drops->Drop(fadeMeshDelay);
    if (fadeMesh) StartCoroutine(FadeMesh());
    Debug::Log("kljashdjkalshdljkashdljkashkd");
    HurtNearbyEnemies();
}

void DestructibleProps::HurtNearbyEnemies() {
    GameControllerScript* gc = GCS.get();
    if (!gc || !gc->HasEnemiesSelected()) return;
    const glm::vec3 here = transform()->position();
    // Loops over a copy of the list, since damage dealt inside may kill an enemy and so change
    // EnemiesSelected.
    for (const Ref<GameObject>& entry : std::vector<Ref<GameObject>>(gc->EnemiesSelected)) {
        GameObject* enemy = entry.get();
        if (!enemy || enemy->IsDestroyPending() || !enemy->activeInHierarchy()) continue;
        const float distance = glm::distance(enemy->transform()->position(), here);
        Debug::Log("Distance: " + std::to_string(distance));
        // The limit is exclusive: with DistanceToKill at 7, an enemy at 6.9 is hurt and one at
        // exactly 7 is spared.
        if (!(distance < DistanceToKill)) continue;
        Debug::Log("Enemy: " + enemy->name);
        if (ZombieAI* zombie = enemy->GetComponent<ZombieAI>()) zombie->ApplyDamage(kZombieDamage);
        if (EnemyKinds::IsDog(*enemy))
            if (HealthScript* health = enemy->GetComponentInChildren<HealthScript>())
                health->DecreaseHealth(kDogDamage);
    }
}

// Force, centre and radius come from the caller instead of the prop's own fields. Because the
// latch is shared, a prop thrown apart here gives no effect, sound, items or enemy damage later,
// even if its Health then reaches zero.
void DestructibleProps::OnExplosion(float forceAmt, const glm::vec3& pos, float radius) {
    if (hasExploded) return;
    hasExploded = true;
    LoosenPieces(true, forceAmt, pos, radius);
    if (fadeMesh) StartCoroutine(FadeMesh());
}

Routine DestructibleProps::FadeMesh() {
    co_await WaitForSeconds{fadeMeshDelay};
    // With a duration of 0.5, alpha is 1 at t = 0 and 0.5 at t = 0.25. A duration of 0 skips the
    // loop, so the division never meets a zero.
    for (float t = 0.0f; t < fadeMeshDuration; t += Time::deltaTime()) {
        for (const Ref<MeshRenderer>& piece : childRenderers)
            if (MeshRenderer* r = piece.get()) r->SetAlpha(1.0f - t / fadeMeshDuration);
        co_await NextFrame{};
    }
    // Pieces detached by OnExplosion are no longer children, so destroying the prop alone would
    // leave them in the scene.
    for (const Ref<MeshRenderer>& piece : childRenderers)
        if (MeshRenderer* r = piece.get()) Object::Destroy(r->gameObject());
    Object::Destroy(gameObject());
}

}  // namespace uf
