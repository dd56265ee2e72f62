#pragma once
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "engine/base/Ref.h"
#include "engine/base/Xorshift32.h"
#include "engine/core/Behaviour.h"

namespace uf {

class AudioSource;

// What a zombie or a dog sounds like between the sounds its AI plays: now and then a call (a
// groan, a growl) at an uneven moment, far more often while it runs at the player, so that a
// player hears them coming; footsteps by the ground it covers; its attack and hurt sounds for
// the scene to bind to its events, and footfalls for its walk and run clips to call. Everything plays on its own 3D source, which also gets a
// pitch of its own (each creature a slightly different voice). Silence() (bound to its death)
// ends the calls and steps; what already sounds goes on.
class CreatureVoice : public Behaviour {
    UF_OBJECT(CreatureVoice)
public:
    Ref<AudioSource> source;  // the creature's 3D source; its own object's when not set
    std::string callClip = "zombie_groan";
    float callVolume = 0.8f;
    float minInterval = 5.0f;  // seconds between calls while it walks or stands
    float maxInterval = 12.0f;
    float alertSpeed = 2.0f;          // moving faster than this (units/s) it is chasing...
    float alertIntervalScale = 0.3f;  // ...and calls this much sooner
    std::string stepClip = "footstep";
    float stepLength = 0.8f;  // ground covered per footstep; 0 for none (its clips step instead)
    float stepVolume = 0.3f;
    std::string attackClip = "bite";
    std::string hurtClip;
    float pitchSpread = 0.12f;  // its voice's pitch is 1 ± this, fixed at start

    void Start() override;
    void Update() override;

    void PlayCall();
    // One footfall at `stepVolume`: for the walk and run clips' events (set `stepLength` to 0
    // then, or every step sounds twice).
    void PlayStep();
    void PlayAttack();
    void PlayHurt();
    void Silence();
    bool silenced() const { return silenced_; }

private:
    AudioSource* Source();
    void Play(const std::string& clip, float volume);
    float NextWait(bool alert);
    bool WithinHearing(const AudioSource& sound) const;

    Xorshift32 rng_{1};
    glm::vec3 lastPosition_{0.0f};
    float untilCall_ = 0.0f;
    float stepTravel_ = 0.0f;
    bool alert_ = false;
    bool silenced_ = false;
};

}  // namespace uf
