#include "kits/fps/EffectSpawner.h"

#include <glm/geometric.hpp>

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER_RECORD(HitEffect) {
    t.Field("tag", &HitEffect::tag);
    t.Field("effect", &HitEffect::effect);
    t.Field("sounds", &HitEffect::sounds);
}

ParticleSystem* EffectSpawner::PlayCopy(const ParticleSystem& model, const glm::vec3& position,
                                        const glm::quat& rotation, Transform* parent, float removeAfter) {
    GameObject* go = GameObject::Create(model.name() + " (effect)");
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(rotation);
    if (parent) go->transform()->SetParent(parent, true);
    auto* fx = go->AddComponent<ParticleSystem>();
    fx->duration = model.duration;
    fx->lifetime = model.lifetime;
    fx->rate = model.rate;
    fx->burst = model.burst;
    fx->color = model.color;
    fx->speed = model.speed;
    fx->size = model.size;
    fx->gravityModifier = model.gravityModifier;
    fx->maxParticles = model.maxParticles;
    fx->loop = false;
    // It began a round with the defaults when it was added: start again with the model's.
    fx->Stop();
    fx->Clear();
    fx->Play();
    Object::Destroy(go, removeAfter);
    return fx;
}

void EffectSpawner::SpawnHit(const std::vector<HitEffect>& effects, const std::string& tag, const glm::vec3& point,
                             const glm::vec3& normal, Transform* attachTo) {
    for (const HitEffect& entry : effects) {
        if (entry.tag != tag) continue;
        if (const ParticleSystem* model = entry.effect.get()) {
            const glm::vec3 n = glm::length(normal) > 1e-4f ? glm::normalize(normal) : glm::vec3(0, 1, 0);
            const glm::vec3 up = std::abs(n.y) > 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
            const glm::quat facing = glm::quatLookAtLH(n, up);  // +z along the normal
            PlayCopy(*model, point, facing, attachTo, 1.0f);
        }
        if (!entry.sounds.empty()) {
            const int pick = Random::Range(0, static_cast<int>(entry.sounds.size()));
            AudioSource::PlayClipAtPoint(entry.sounds[pick], point);
        }
    }
}

}  // namespace uf
