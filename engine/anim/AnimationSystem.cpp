/*
 * Runs the frame's animation in two phases: OnFrameStart takes the poses off, then OnAnimate steps
 * the drivers and puts their poses back, followed by tweens and particles. Drivers and particle
 * systems are held as plain pointers, so they have to Leave before they are destroyed.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/PoseDriver.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"

namespace uf {

UF_ENGINE_SYSTEM(AnimationSystem, 100);

AnimationSystem* AnimationSystem::Find() {
    return Engine::HasCurrent() ? Engine::Current().System<AnimationSystem>() : nullptr;
}

void AnimationSystem::OnFrameStart() {
    // Last on, first off: two drivers posing one transform unwind in order.
    for (auto it = drivers_.rbegin(); it != drivers_.rend(); ++it) (*it)->TakeOffPose();
}

void AnimationSystem::OnAnimate(float dt) {
    for (PoseDriver* d : drivers_) {
        if (d->isActiveAndEnabled() && dt > 0.0f) d->Advance(dt);
        // Shown even when the driver is disabled or time stands still, because the pose came off
        // at frame start.
        d->ShowPose();
    }
    for (auto& tween : tweens_)
        if (!tween->IsActive() || (dt > 0.0f && !tween->Step(dt))) tween = nullptr;
    // Finished tweens are only nulled during the loop and removed here in one go.
    std::erase(tweens_, nullptr);
    for (ParticleSystem* p : particles_)
        if (p->isActiveAndEnabled()) p->Simulate(dt);
}

void AnimationSystem::Join(PoseDriver* driver) { drivers_.push_back(driver); }
void AnimationSystem::Leave(PoseDriver* driver) { std::erase(drivers_, driver); }
void AnimationSystem::Join(ParticleSystem* system) { particles_.push_back(system); }
void AnimationSystem::Leave(ParticleSystem* system) { std::erase(particles_, system); }

TweenHandle AnimationSystem::Add(std::shared_ptr<Tween> tween) {
    // The handle is made first, as the move below empties the pointer.
    TweenHandle handle(tween);
    tweens_.push_back(std::move(tween));
    return handle;
}

}  // namespace uf
