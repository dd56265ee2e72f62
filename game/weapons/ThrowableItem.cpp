/*
 * Takes a thrown item from the throw to its blast. OnThrown lights the fuse of an item that does
 * not stick, OnCollisionEnter that of one that does, and DetonateNow skips the fuse; all three
 * lead to OnDetonate. That method loosens the item from its host, plays the effect and sound,
 * gathers the colliders within affectRadius and passes them to Strike, which applies the rules for
 * each kind of target. InOpen tells whether an obstacle shields a target. The flags hasDetonated,
 * hasStucked and hasMadeSound let the blast, the sticking and the lure happen once each.
 */
#include "game/weapons/ThrowableItem.h"

#include <glm/geometric.hpp>

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/enemies/AISoldierScript.h"
#include "game/enemies/HealthScript.h"
#include "game/enemies/ZombieHead.h"
#include "game/weapons/DestructibleProps.h"
#include "kits/fps/EffectSpawner.h"
#include "kits/fps/FPSPlayerController.h"
#include "kits/fps/PlayerLink.h"
#include "kits/fps/ShooterEnemy.h"
#include "kits/zombie/ZombieAI.h"

namespace uf {

UF_REGISTER(ThrowableItem, Behaviour) {
    t.Field("ItemName", &ThrowableItem::ItemName);
    t.Field("affectRadius", &ThrowableItem::affectRadius);
    t.Field("_hitMask", &ThrowableItem::_hitMask);
    t.Field("_obstacleMask", &ThrowableItem::_obstacleMask);
    t.Field("DetonateFX", &ThrowableItem::DetonateFX);
    t.Field("DetonateSFX", &ThrowableItem::DetonateSFX);
    t.Field("AttractSoundSFX", &ThrowableItem::AttractSoundSFX);
    t.Field("DetonateDelay", &ThrowableItem::DetonateDelay);
    t.Field("forceAmtOnRigidbodies", &ThrowableItem::forceAmtOnRigidbodies);
    t.Field("damage", &ThrowableItem::damage);
    t.Field("KillAllNearby", &ThrowableItem::KillAllNearby);
    t.Field("isSticky", &ThrowableItem::isSticky);
    t.Field("isSoundAttractor", &ThrowableItem::isSoundAttractor);
    t.Field("shouldDetonate", &ThrowableItem::shouldDetonate);
    t.Field("destroyObjectOnDetonate", &ThrowableItem::destroyObjectOnDetonate);
    t.Field("canHitOurself", &ThrowableItem::canHitOurself);
    t.Field("_myController", &ThrowableItem::_myController);
    t.Field("OnDetonateEvent", &ThrowableItem::OnDetonateEvent);
    t.ReadOnly("hasStucked", &ThrowableItem::hasStucked);
    t.ReadOnly("hasMadeSound", &ThrowableItem::hasMadeSound);
    t.Method("OnDetonate", &ThrowableItem::OnDetonate);
}

namespace {
constexpr int kHealthDamage = 200;
constexpr float kSoldierHit = 100.0f;
}  // namespace

void ThrowableItem::CheckFields(ReadContext& ctx) const {
    auto refuse = [&](const char* field, const std::string& reason) {
        PointerScope scope(ctx, field);
        ctx.Error(reason);
    };
    // Written as a negated comparison so that NaN is refused along with negative numbers; 0 is
    // accepted.
    if (!(affectRadius >= 0.0f)) refuse("affectRadius", "affectRadius must be 0 or more");
    if (!(DetonateDelay >= 0.0f)) refuse("DetonateDelay", "DetonateDelay must be 0 or more seconds");
    // Both lists go through one loop, and the list's address tells which field name the error
    // carries.
    for (const auto* list : {&_hitMask, &_obstacleMask})
        for (const std::string& layer : *list)
            if (LayerMask::NameToLayer(layer) < 0)
                refuse(list == &_hitMask ? "_hitMask" : "_obstacleMask", "no layer named \"" + layer + "\"");
}

void ThrowableItem::OnThrown(FPSPlayerController* thrower) {
    _myController = thrower;
    // A sticky item gets no fuse here: its delay counts from the moment it sticks, in
    // OnCollisionEnter.
    if (!isSticky && shouldDetonate) Invoke("OnDetonate", DetonateDelay);
}

// Goes off even when shouldDetonate is false. A fuse still pending then finds hasDetonated set and
// does nothing.
void ThrowableItem::DetonateNow(FPSPlayerController* thrower) {
    _myController = thrower;
    OnDetonate();
}

void ThrowableItem::OnCollisionEnter(const Collision& collision) {
    // An item that is not destroyed by its blast can go on colliding, and must not stick or lure
    // again.
    if (hasDetonated) return;
    // The first contact makes the noise, whatever was touched and whether or not the item is
    // sticky.
    if (isSoundAttractor && !hasMadeSound) {
        hasMadeSound = true;
        AudioSource::PlayClipAtPoint(AttractSoundSFX, transform()->position());
        ZombieAI::AttractAll(transform()->position(), affectRadius);
    }
    // The first surface keeps the item; later contacts neither move it to another parent nor light
    // a second fuse.
    if (!isSticky || hasStucked || !collision.transform) return;
    hasStucked = true;
    collidedWith = collision.transform;
    // Physics must stop moving the item and pushing things away from it before the new parent
    // carries it along.
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->isKinematic = true;
    if (Collider* col = GetComponent<Collider>()) col->isTrigger = true;
    transform()->SetParent(collision.transform, true);
    if (shouldDetonate) Invoke("OnDetonate", DetonateDelay);
}

// A grenade stuck to something that moves or breaks comes loose before it goes off.
void ThrowableItem::Release() {
    GameObject* stuck = collidedWith ? collidedWith->gameObject() : nullptr;
    if (!stuck) return;
    // On any other host, such as a plain wall, the item stays attached and kinematic through the
    // blast.
    if (!stuck->GetComponent<DestructibleProps>() && !stuck->GetComponent<ZombieAI>() &&
        !stuck->GetComponent<ShooterEnemy>())
        return;
    if (Collider* col = GetComponent<Collider>()) col->isTrigger = false;
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->isKinematic = false;
    transform()->SetParent(nullptr, true);
}

// Leaves fx null when there is no effect to copy, and the sound is then played at a point.
// Otherwise the sound sits on the copy, which has no tie to this item and can play on after the
// item is destroyed.
void ThrowableItem::PlayBlast(GameObject*& fx) {
    const glm::vec3 here = transform()->position();
    if (const ParticleSystem* model = DetonateFX.get())
        fx = EffectSpawner::PlayCopy(*model, here, transform()->rotation(), nullptr, 2.0f)->gameObject();
    if (DetonateSFX.empty()) return;
    if (fx) {
        auto* source = fx->AddComponent<AudioSource>();
        source->spatialBlend = 1.0f;
        // The sound's range follows the blast: a radius of 8 gives a maximum distance of 8.
        source->maxDistance = affectRadius;
        // A source made now is not one the effects switch saw: follow it as point sounds do.
        const AudioSystem* audio = AudioSystem::Find();
        source->mute = audio && audio->PointSoundsMuted();
        source->PlayOneShot(DetonateSFX);
    } else {
        AudioSource::PlayClipAtPoint(DetonateSFX, here, 1.0f);
    }
}

// Casts a ray from the blast to the target's position and no further, so walls behind the target
// do not count. The obstacle layers should leave out the targets' own, or a target's collider
// could block the ray to itself.
bool ThrowableItem::InOpen(const glm::vec3& from, const Collider& k, int obstacles) {
    const glm::vec3 to = k.transform()->position();
    const float distance = glm::distance(from, to);
    // A target at the centre counts as exposed, and a ray with no direction is avoided.
    if (distance <= 1e-4f) return true;
    return !Physics::Raycast(from, to - from, distance, obstacles);
}

// Runs once per collider and looks mostly at components on that very object, so a head and a body
// on separate objects are struck separately. Props get the explosion without the InOpen test that
// the other targets must pass.
void ThrowableItem::Strike(Collider& k, const glm::vec3& centre, int obstacles) {
    GameObject* go = k.gameObject();
    // Skips other throwables in range and this item itself, whose own collider the sphere may
    // find.
    if (go->GetComponent<ThrowableItem>()) return;
    if (DestructibleProps* prop = go->GetComponent<DestructibleProps>())
        prop->OnExplosion(forceAmtOnRigidbodies, centre, affectRadius);
    ZombieAI* zombie = go->GetComponent<ZombieAI>();
    ZombieHead* head = go->GetComponent<ZombieHead>();
    // The soldier and health damage inside is reached only by objects on which a ZombieAI or
    // ZombieHead is found.
    if ((zombie || head) && InOpen(centre, k, obstacles)) {
        if (head) {
            if (auto* capsule = go->GetComponent<CapsuleCollider>()) capsule->SetEnabled(false);
            if (auto* body = go->GetComponent<Rigidbody>()) body->isKinematic = true;
        }
        if (AISoldierScript* soldier = go->GetComponent<AISoldierScript>()) soldier->OnGetHit(kSoldierHit);
        HealthScript* own = go->GetComponent<HealthScript>();
        if (KillAllNearby) {
            if (own) own->DecreaseHealth(kHealthDamage);
            // A dog's head reaches the dog's health through its ancestors.
            if (head && head->isDogHead)
                if (HealthScript* dog = go->GetComponentInParent<HealthScript>()) dog->DecreaseHealth(kHealthDamage);
        } else {
            if (head && head->isDogHead) {
                head->OnHeadShot();
                if (own) own->DecreaseHealth(kHealthDamage);
            }
            if (own) own->DecreaseHealth(kHealthDamage);
        }
        // Comes on top of the fixed health loss in both modes: with damage at 50, the HealthScript
        // is asked to take 200 off and the ZombieAI gets 50.
        if (zombie) zombie->ApplyDamage(damage);
    }
    if (ShooterEnemy* shooter = go->GetComponent<ShooterEnemy>(); shooter && InOpen(centre, k, obstacles)) {
        if (KillAllNearby) shooter->Die();
        else shooter->ApplyDamage(damage);
    }
    // A player caught in the open is killed outright, whatever damage says. The thrower is spared
    // unless canHitOurself is set; with no thrower recorded, nobody is spared.
    if (FPSPlayerController* player = go->GetComponent<FPSPlayerController>())
        if ((player != _myController.get() || canHitOurself) && InOpen(centre, k, obstacles)) PlayerLink::Kill();
}

void ThrowableItem::OnDetonate() {
    if (hasDetonated) return;  // one blast per grenade, however the fuse was lit
    // Set before any damage is dealt, so a call that comes back here during the blast returns at
    // once.
    hasDetonated = true;
    Release();
    GameObject* fx = nullptr;
    PlayBlast(fx);
    const glm::vec3 centre = transform()->position();
    std::vector<Collider*> found = Physics::OverlapSphere(centre, affectRadius, LayerMask::GetMask(_hitMask));
    allNearbyColliders.assign(found.begin(), found.end());
    Debug::Log("allNearbyColliders.length: " + std::to_string(found.size()));
    const int obstacles = LayerMask::GetMask(_obstacleMask);
    // Walks a copy, so a change to allNearbyColliders during the strikes cannot upset the loop.
    // The references are checked one by one because an earlier strike may have removed a later
    // target.
    for (const Ref<Collider>& k : std::vector<Ref<Collider>>(allNearbyColliders))
        if (Collider* c = k.get()) Strike(*c, centre, obstacles);
    // Listeners run after all the damage but before the item is destroyed, so they can still read
    // it and its list of colliders.
    OnDetonateEvent.Invoke();
    if (destroyObjectOnDetonate) Object::Destroy(gameObject());
}

}  // namespace uf
