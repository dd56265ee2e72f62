#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/matrix.hpp>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(ParticleSystem, Behaviour) {
    t.Field("duration", &ParticleSystem::duration);
    t.Field("lifetime", &ParticleSystem::lifetime);
    t.Field("rate", &ParticleSystem::rate);
    t.Field("burst", &ParticleSystem::burst);
    t.Field("color", &ParticleSystem::color);
    t.Field("speed", &ParticleSystem::speed);
    t.Field("size", &ParticleSystem::size);
    t.Field("gravityModifier", &ParticleSystem::gravityModifier);
    t.Field("maxParticles", &ParticleSystem::maxParticles);
    t.Field("loop", &ParticleSystem::loop);
    t.Field("playOnAwake", &ParticleSystem::playOnAwake);
    t.Field("texture", &ParticleSystem::texture);
    t.Field("additive", &ParticleSystem::additive);
    t.Field("endColor", &ParticleSystem::endColor);
    t.Field("endScale", &ParticleSystem::endScale);
    t.Field("followEmitter", &ParticleSystem::followEmitter);
    t.Method("Play", &ParticleSystem::Play);
    t.Method("Stop", &ParticleSystem::Stop);
    t.Method("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::Awake() { AnimationSystem::Find()->Join(this); }
void ParticleSystem::OnDestroy() { AnimationSystem::Find()->Leave(this); }

void ParticleSystem::OnEnable() {
    if (followEmitter) emitterAt_ = transform()->localToWorldMatrix();
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop();
    Clear();
}

void ParticleSystem::Play() {
    if (emitting_) return;
    emitting_ = true;
    roundTime_ = 0.0f;
    owed_ = 0.0f;
    Emit(burst);
}

void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::Simulate(float dt) {
    if (followEmitter) FollowEmitter();  // paused too: a flash born at the pause still rides the gun
    if (!(dt > 0.0f)) return;
    // Particles emitted since the last step (a shot's flash, a hit's puff, both made in the frame's
    // update) were born at the end of this frame's time: they start ageing next step, so each is
    // drawn at least once however long the frame was.
    const std::size_t born = std::min(settled_, particles_.size());
    Age(dt, born);
    if (emitting_) EmitOver(dt);
    settled_ = particles_.size();
}

void ParticleSystem::FollowEmitter() {
    const glm::mat4 now = transform()->localToWorldMatrix();
    if (!particles_.empty() && std::memcmp(&now, &emitterAt_, sizeof now) != 0) {
        const glm::mat4 moved = now * glm::inverse(emitterAt_);
        for (Particle& p : particles_) {
            p.position = glm::vec3(moved * glm::vec4(p.position, 1.0f));
            p.velocity = glm::vec3(moved * glm::vec4(p.velocity, 0.0f));
        }
    }
    emitterAt_ = now;
}

void ParticleSystem::Age(float dt, std::size_t count) {
    if (!(lifetime > 0.0f)) return particles_.clear();
    const glm::vec3 fall = ProjectSettings::Current().gravity * gravityModifier * dt;
    for (std::size_t i = 0; i < count; ++i) {
        Particle& p = particles_[i];
        p.age += dt;
        p.velocity += fall;
        p.position += p.velocity * dt;
        const float s = std::min(p.age / lifetime, 1.0f);
        p.color =
            Color{color.r * (1.0f + (endColor.r - 1.0f) * s), color.g * (1.0f + (endColor.g - 1.0f) * s),
                  color.b * (1.0f + (endColor.b - 1.0f) * s), color.a * std::max(0.0f, 1.0f + (endColor.a - 1.0f) * s)};
        p.size = size * (1.0f + (endScale - 1.0f) * s);
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
}

void ParticleSystem::EmitOver(float dt) {
    // A round may end inside this step: emit for its part only, then loop or stop. Rounds
    // shorter than a millisecond are taken as one, so that a step cannot spin.
    const float round = duration > 0.0f ? std::max(duration, 1e-3f) : 0.0f;
    while (emitting_ && dt > 0.0f) {
        const float step = std::min(dt, std::max(round - roundTime_, 0.0f));
        owed_ += std::max(rate, 0.0f) * step;
        const float whole = std::floor(owed_);
        owed_ -= whole;
        Emit(static_cast<int>(std::min(whole, static_cast<float>(maxParticles))));
        roundTime_ += step;
        dt -= step;
        if (roundTime_ < round) break;
        if (!loop || !(round > 0.0f)) {
            emitting_ = false;
        } else {
            roundTime_ = 0.0f;
            Emit(burst);
        }
    }
}

void ParticleSystem::Emit(int count) {
    if (!(lifetime > 0.0f)) return;
    const int room = std::max(maxParticles, 0) - static_cast<int>(particles_.size());
    count = std::min(count, room);
    if (count <= 0) return;
    // Following particles live where the emitter was at the last step and are carried from
    // there at the next one: a new one is born at that placement and carried with the rest, so
    // a shot's flash needs no look-up of the gun's place in the world.
    const glm::vec3 origin = followEmitter ? glm::vec3(emitterAt_[3]) : transform()->position();
    RandomStream& scatter = Random::Effects();
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.position = origin;
        p.velocity = scatter.onUnitSphere() * speed;
        p.size = size;
        p.color = color;
        particles_.push_back(p);
    }
}

}  // namespace uf
