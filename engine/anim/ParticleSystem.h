#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/core/Behaviour.h"

namespace uf {

// One particle, in world space, for the renderer to draw as a camera-facing square.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;  // seconds
    float size = 1.0f;
    Color color;
};

// Emits particles from the object's position in random directions for `duration` seconds
// (again and again with `loop`), `burst` at the start of each round and `rate` a second.
// Over its lifetime a particle's colour goes from `color` to `color` times `endColor` (by
// default it fades out) and its size from `size` to `size` times `endScale`. The renderer draws
// each as a camera-facing square of the `texture` picture, blended by alpha or added. Runs on
// game time, headless too; its scatter comes from the engine's effects stream, so particles
// repeat under a seed without changing what the game draws.
class ParticleSystem final : public Behaviour {
    UF_OBJECT(ParticleSystem)
public:
    float duration = 5.0f;
    float lifetime = 5.0f;
    float rate = 10.0f;
    int burst = 0;
    Color color;
    float speed = 5.0f;
    float size = 1.0f;
    float gravityModifier = 0.0f;  // times the project's gravity
    int maxParticles = 1000;
    bool loop = true;
    bool playOnAwake = true;           // plays whenever it is switched on
    std::string texture = "particle";  // a built-in picture or a PNG path relative to the scene
    bool additive = false;             // light added (flashes, sparks) rather than blended (smoke, blood)
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float endScale = 1.0f;
    // Live particles move, turn and scale with the object as it moves (a muzzle flash riding a
    // gun's kick and the player's run); otherwise they stay where they were emitted. Particles
    // emitted since the last step stand where the object stood then, until the step carries them.
    bool followEmitter = false;

    // Starts a round of emission; nothing when already emitting.
    void Play();
    // Ends emission; live particles finish their lives.
    void Stop();
    // Removes every live particle.
    void Clear() {
        particles_.clear();
        settled_ = 0;
    }
    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    const std::vector<Particle>& particles() const { return particles_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The animation system's step.
    void Simulate(float dt);

private:
    void Age(float dt, std::size_t count);  // the first `count` particles
    void EmitOver(float dt);
    void Emit(int count);
    void FollowEmitter();

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float roundTime_ = 0.0f;
    float owed_ = 0.0f;          // particles due but not yet whole
    std::size_t settled_ = 0;    // particles that had been through a step; the rest are newborn
    glm::mat4 emitterAt_{1.0f};  // the object's placement when the particles were last carried
};

}  // namespace uf
