/*
 * Makes a hit effect follow a target without becoming its child. Begin stores the pose relative to
 * the target and the end time, then enables the behaviour; LateUpdate reapplies that pose each
 * frame until End clears the particles and disables it, which marks it idle again.
 */
#include "kits/fps/AttachedEffect.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(AttachedEffect, Behaviour) {}

ParticleSystem* AttachedEffect::effect() {
    if (!effect_) effect_ = GetComponent<ParticleSystem>();
    return effect_.get();
}

void AttachedEffect::Begin(Transform* target, float seconds) {
    target_ = target;
    // Kept apart from target_, which reads as null once the target is destroyed. Thus LateUpdate
    // can tell a lost target, which ends the effect, from none given, which leaves it in place.
    attached_ = target != nullptr;
    if (target) {
        const Transform* self = transform();
        offset_ = target->InverseTransformPoint(self->position());
        turn_ = glm::inverse(target->rotation()) * self->rotation();
    }
    until_ = Time::time() + seconds;
    SetEnabled(true);
}

void AttachedEffect::LateUpdate() {
    if (Time::time() >= until_) return End();
    if (!attached_) return;
    const Transform* target = target_.get();
    if (!target || !target->gameObject()->activeInHierarchy()) return End();
    transform()->SetPosition(target->TransformPoint(offset_));
    transform()->SetRotation(target->rotation() * turn_);
}

void AttachedEffect::End() {
    if (ParticleSystem* fx = effect()) {
        fx->Stop();
        fx->Clear();
    }
    target_ = nullptr;
    SetEnabled(false);
}

}  // namespace uf
