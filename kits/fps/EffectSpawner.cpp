/*
 * Plays one-off particle effects and hit sounds. PlayCopy builds a new object from a model,
 * restarts it with the copied look and schedules its removal. SpawnHit goes through the entries of
 * a tag, turns each particle effect along the surface normal, plays it through HitEffectPool and
 * adds a random sound.
 */
#include "kits/fps/EffectSpawner.h"

#include <glm/geometric.hpp>

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "kits/fps/HitEffectPool.h"

namespace uf {

UF_REGISTER_RECORD(HitEffect) {
    t.Field("tag", &HitEffect::tag);
    t.Field("effect", &HitEffect::effect);
    t.Field("sounds", &HitEffect::sounds);
}

// Copies field by field, so a new particle setting that affects the look has to be added here or
// copies will keep its default.
void EffectSpawner::CopyLook(const ParticleSystem& model, ParticleSystem& copy) {
    copy.duration = model.duration;
    copy.lifetime = model.lifetime;
    copy.rate = model.rate;
    copy.burst = model.burst;
    copy.color = model.color;
    copy.speed = model.speed;
    copy.size = model.size;
    copy.gravityModifier = model.gravityModifier;
    copy.maxParticles = model.maxParticles;
    copy.texture = model.texture;
    copy.additive = model.additive;
    copy.endColor = model.endColor;
    copy.endScale = model.endScale;
    copy.followEmitter = model.followEmitter;
    // Forced off whatever the model says: a copy plays a single round, and only when told to.
    copy.loop = false;
    copy.playOnAwake = false;
}

ParticleSystem* EffectSpawner::PlayCopy(const ParticleSystem& model, const glm::vec3& position,
                                        const glm::quat& rotation, Transform* parent, float removeAfter) {
    GameObject* go = GameObject::Create(model.name() + " (effect)");
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(rotation);
    if (parent) go->transform()->SetParent(parent, true);
    auto* fx = go->AddComponent<ParticleSystem>();
    CopyLook(model, *fx);
    // It began a round with the defaults when it was added: start again with the model's.
    fx->Stop();
    fx->Clear();
    fx->Play();
    // The object is gone after removeAfter seconds, so a caller must not use the returned pointer
    // beyond that.
    Object::Destroy(go, removeAfter);
    return fx;
}

void EffectSpawner::SpawnHit(const std::vector<HitEffect>& effects, const std::string& tag, const glm::vec3& point,
                             const glm::vec3& normal, Transform* attachTo) {
    for (const HitEffect& entry : effects) {
        if (entry.tag != tag) continue;
        if (const ParticleSystem* model = entry.effect.get()) {
            // A normal of nearly zero length cannot be normalized without producing NaN, so it
            // counts as pointing straight up.
            const glm::vec3 n = glm::length(normal) > 1e-4f ? glm::normalize(normal) : glm::vec3(0, 1, 0);
            // The up vector must not be parallel to n, or the rotation is undefined. A floor's
            // normal (0, 1, 0) has y above 0.99 and takes the x axis; a wall's (0, 0, 1) keeps the
            // y axis.
            const glm::vec3 up = std::abs(n.y) > 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
            const glm::quat facing = glm::quatLookAtLH(n, up);  // +z along the normal
            HitEffectPool::Play(*model, point, facing, attachTo, kHitEffectTime);
        }
        // Separate from the particle, so an entry without a model still makes its sound.
        if (!entry.sounds.empty()) {
            // The upper bound is excluded: three sounds give 0, 1 or 2.
            const int pick = Random::Range(0, static_cast<int>(entry.sounds.size()));
            AudioSource::PlayClipAtPoint(entry.sounds[pick], point);
        }
    }
}

}  // namespace uf
