/*
 * Update measures the ground covered since the last frame and uses it twice: its speed decides
 * whether the creature is alert, which shortens the wait for the next call, and its length adds up
 * towards the next footstep. Calls, steps, attack and hurt sounds all end in Play, which decides
 * whether anything is heard. Start has to run first, as it sets the random sequence, the starting
 * position and the first wait.
 */
#include "game/audio/CreatureVoice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(CreatureVoice, Behaviour) {
    t.Field("source", &CreatureVoice::source);
    t.Field("callClip", &CreatureVoice::callClip);
    t.Field("callVolume", &CreatureVoice::callVolume);
    t.Field("minInterval", &CreatureVoice::minInterval);
    t.Field("maxInterval", &CreatureVoice::maxInterval);
    t.Field("alertSpeed", &CreatureVoice::alertSpeed);
    t.Field("alertIntervalScale", &CreatureVoice::alertIntervalScale);
    t.Field("stepClip", &CreatureVoice::stepClip);
    t.Field("stepLength", &CreatureVoice::stepLength);
    t.Field("stepVolume", &CreatureVoice::stepVolume);
    t.Field("attackClip", &CreatureVoice::attackClip);
    t.Field("hurtClip", &CreatureVoice::hurtClip);
    t.Field("pitchSpread", &CreatureVoice::pitchSpread);
    t.Method("PlayCall", &CreatureVoice::PlayCall);
    t.Method("PlayStep", &CreatureVoice::PlayStep);
    t.Method("PlayAttack", &CreatureVoice::PlayAttack);
    t.Method("PlayHurt", &CreatureVoice::PlayHurt);
    t.Method("Silence", &CreatureVoice::Silence);
}

namespace {

// Each creature's own sequence, from where it starts and what it is called: repeatable under a
// seed like the rest of the game, without drawing from (and so shifting) the game's one stream.
std::uint32_t SeedFor(const glm::vec3& position, const std::string& path) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    auto mix = [&h](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 16777619u;
    };
    // The path is mixed in after the position, so two creatures starting on the same spot still
    // get different sequences.
    mix(&position, sizeof position);
    mix(path.data(), path.size());
    return h;
}

}  // namespace

void CreatureVoice::Start() {
    // Set before the first Update, which would otherwise count the way from the origin as ground
    // covered.
    lastPosition_ = transform()->position();
    rng_ = Xorshift32(SeedFor(lastPosition_, Engine::PathOf(this)));
    // A spread of 0.12 gives a pitch between 0.88 and 1.12; a negative spread counts as 0.
    if (AudioSource* sound = Source()) sound->pitch = 1.0f + std::max(pitchSpread, 0.0f) * rng_.Bipolar();
    untilCall_ = NextWait(false) * rng_.Unit();  // not every creature of a level at once
}

AudioSource* CreatureVoice::Source() {
    // While none is found, the next use looks again.
    if (!source) source = GetComponent<AudioSource>();
    return source.get();
}

float CreatureVoice::NextWait(bool alert) {
    // The limits are forced into order: 5 and 3 give a wait of 5 every time, and no wait is below
    // 0.1 before scaling. With the defaults an alert wait is 0.3 of 5 to 12 seconds, so 1.5 to
    // 3.6.
    const float low = std::max(minInterval, 0.1f);
    const float high = std::max(maxInterval, low);
    const float wait = low + (high - low) * rng_.Unit();
    return alert ? wait * std::clamp(alertIntervalScale, 0.05f, 1.0f) : wait;
}

bool CreatureVoice::WithinHearing(const AudioSource& sound) const {
    const AudioSystem* system = AudioSystem::Find();
    if (!system) return false;
    const float distance = glm::distance(transform()->position(), system->Mixer().ListenerPosition());
    // A source that is less than half 3D counts as heard at any distance.
    return sound.spatialBlend < 0.5f || distance < sound.maxDistance;
}

void CreatureVoice::Update() {
    const float dt = Time::deltaTime();
    // A frame without time would divide by zero below. lastPosition_ stays as it was, so a move
    // made meanwhile counts in the next frame that has time.
    if (silenced_ || dt <= 0.0f) return;
    const glm::vec3 here = transform()->position();
    glm::vec3 moved = here - lastPosition_;
    // Height is left out, so falling is neither running nor walking.
    moved.y = 0.0f;
    lastPosition_ = here;
    const float travelled = glm::length(moved);
    const bool alert = travelled / dt > alertSpeed;
    // Only the change to alert cuts the wait, and never lengthens it: with 9 seconds left and a
    // new wait of 2 it becomes 2, with 1 left it stays 1.
    if (alert && !alert_) untilCall_ = std::min(untilCall_, NextWait(true));  // it has started the chase
    alert_ = alert;
    untilCall_ -= dt;
    if (untilCall_ <= 0.0f) {
        untilCall_ = NextWait(alert);
        PlayCall();
    }
    if (stepLength <= 0.0f) return;
    stepTravel_ += travelled;
    if (stepTravel_ < stepLength) return;
    // The rest carries over: 0.95 covered at a length of 0.8 leaves 0.15. A frame long enough for
    // several steps still sounds one.
    stepTravel_ = std::fmod(stepTravel_, stepLength);
    PlayStep();
}

void CreatureVoice::Play(const std::string& clip, float volume) {
    AudioSource* sound = Source();
    // Silence is checked here as well as in Update, because attack and hurt sounds and clip events
    // arrive from outside it.
    if (silenced_ || clip.empty() || !sound || !sound->isActiveAndEnabled() || !WithinHearing(*sound)) return;
    sound->PlayOneShot(clip, std::clamp(volume, 0.0f, 1.0f));
}

void CreatureVoice::PlayCall() { Play(callClip, callVolume); }
void CreatureVoice::PlayStep() { Play(stepClip, stepVolume); }
void CreatureVoice::PlayAttack() { Play(attackClip, 1.0f); }
void CreatureVoice::PlayHurt() { Play(hurtClip, 1.0f); }
void CreatureVoice::Silence() { silenced_ = true; }

}  // namespace uf
