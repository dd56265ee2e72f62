#pragma once
#include <memory>
#include <vector>

#include "engine/anim/TweenHandle.h"
#include "engine/core/EngineSystem.h"

namespace uf {

class ParticleSystem;
class PoseDriver;
class Tween;

// Moves everything that animates, once a frame by the scaled frame time (so a time scale of 0
// freezes it): animators and clip players, tweens, particles. Poses come off at the start of a
// frame and go back on here, before LateUpdate.
class AnimationSystem final : public EngineSystem {
public:
    // The running engine's, or null when no engine runs (every engine system is reached this way).
    static AnimationSystem* Find();

    void OnFrameStart() override;
    void OnAnimate(float dt) override;

    void Join(PoseDriver* driver);
    void Leave(PoseDriver* driver);
    void Join(ParticleSystem* system);
    void Leave(ParticleSystem* system);
    TweenHandle Add(std::shared_ptr<Tween> tween);

    // Every particle system in the world, for drawing.
    const std::vector<ParticleSystem*>& ParticleSystems() const { return particles_; }
    std::size_t TweenCount() const { return tweens_.size(); }

private:
    std::vector<PoseDriver*> drivers_;  // in the order they woke
    std::vector<ParticleSystem*> particles_;
    std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace uf
