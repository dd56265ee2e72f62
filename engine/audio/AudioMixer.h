#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Limiter.h"

namespace uf {

// Names one playing voice. Ids are never reused, so a stale id simply reads as not playing.
using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;

// How a voice plays. Values are sanitised when applied: a negative or non-finite volume is 0;
// a non-finite pitch is 0; pitch is capped at AudioMixer::kMaxPitch.
struct VoiceParams {
    float volume = 1.0f;
    bool mute = false;  // a muted voice keeps playing (and ending) in silence
    bool loop = false;
    float pitch = 1.0f;  // playback speed; 2 = an octave up and half as long; <= 0 holds in silence
    // Set for a sound in the world; empty for a flat (non-positional) sound at full level.
    std::optional<glm::vec3> position;
    float maxDistance = 500.0f;  // where a positional sound fades out completely
};

// The software mixer: renders every voice into interleaved stereo float at the output rate.
// Single-threaded by design: outputs that feed a device thread hand finished buffers over
// (see SdlAudioOutput) instead of sharing the mixer.
//
// Rules:
// - Position advances in output samples times pitch times (clip rate / output rate), with linear
//   interpolation between clip samples. A non-looping voice ends once its position passes the
//   last sample: a clip of N frames at pitch 1 and the output rate is playing after N-1 mixed
//   frames and over after N. A looping voice wraps to the start; the sample after the last one
//   is the first one, so the seam interpolates like any other pair.
// - Pitch <= 0 (or non-finite) renders silence and holds the position; the voice stays alive.
// - Positional voices: gain 1 at distances up to kMinDistance (1 unit), 0 at maxDistance and
//   beyond, linear between (0 beyond kMinDistance when maxDistance <= kMinDistance). Panning is
//   constant power from the listener's right vector: pan p = dot(direction, right) in [-1, 1],
//   left = cos((p + 1) pi / 4), right = sin((p + 1) pi / 4), so a sound straight ahead, behind or
//   at the listener gets 1/sqrt(2) on each side. Closer than kMinDistance, p is scaled by
//   distance / kMinDistance: a sound at the listener's head (its own gun) leans, never sits in
//   one ear. Flat voices get gain 1 on both sides; mono clips
//   feed both sides, stereo clips keep their channels.
// - Gains are taken once per Mix call (the caller's block), not ramped.
// - The sum is multiplied by the master volume, turned down by the Limiter when it would pass
//   the limiter's ceiling (a crowd of sounds), and then soft-clipped: linear up to
//   kSoftClipKnee, then a tanh curve that approaches but never passes 1. NaN output samples are
//   written as 0.
class AudioMixer {
public:
    static constexpr int kDefaultOutputRate = 48000;
    static constexpr float kMinDistance = 1.0f;
    static constexpr float kMaxPitch = 16.0f;
    static constexpr float kSoftClipKnee = 0.8f;

    // A rate outside 8000..384000 falls back to kDefaultOutputRate.
    explicit AudioMixer(int outputRate = kDefaultOutputRate);

    int OutputRate() const { return outputRate_; }

    // Starts a voice; kNoVoice for a null or empty clip.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params = {});
    // Fire and forget: like Play but never loops, so it always ends on its own. Overlapping
    // one-shots of the same clip are independent voices.
    VoiceId PlayOneShot(std::shared_ptr<const AudioClip> clip, const VoiceParams& params = {});
    void Stop(VoiceId id);
    void StopAll();
    bool IsPlaying(VoiceId id) const;
    std::size_t VoiceCount() const { return voices_.size(); }

    // Changes to a live voice; a voice that has ended or was stopped is ignored.
    void SetVolume(VoiceId id, float volume);
    void SetMute(VoiceId id, bool mute);
    void SetPitch(VoiceId id, float pitch);
    void SetLoop(VoiceId id, bool loop);
    void SetPosition(VoiceId id, std::optional<glm::vec3> position);
    void SetMaxDistance(VoiceId id, float maxDistance);
    // All of them at once, as the setters above would set them one by one.
    void SetParams(VoiceId id, const VoiceParams& params);
    std::optional<VoiceParams> Params(VoiceId id) const;
    // Play position in clip frames (fractional), or nothing when not playing.
    std::optional<double> PlaybackFrame(VoiceId id) const;

    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume_; }
    // How far the limiter has the mix turned down now (1: not at all).
    float LimiterGain() const { return limiter_.Gain(); }
    // The listener's right vector sets the stereo field; a zero vector means +x.
    void SetListener(const glm::vec3& position, const glm::vec3& right);
    const glm::vec3& ListenerPosition() const { return listenerPosition_; }
    const glm::vec3& ListenerRight() const { return listenerRight_; }

    // Renders `frames` stereo frames into out (2 * frames floats, overwritten) and advances time.
    void Mix(float* out, int frames);
    // Advances every voice exactly as Mix would, without producing samples.
    void Advance(std::int64_t frames);

    // The attenuation rule above, for callers that show or test it.
    static float DistanceGain(float distance, float maxDistance);

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        VoiceParams params;
        std::uint64_t position;  // clip frames in 32.32 fixed point: exact and drift-free
        bool ended;
    };
    struct Gains {
        float left;
        float right;
    };

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    std::uint64_t Step(const Voice& voice) const;
    Gains VoiceGains(const Voice& voice) const;
    void RenderVoice(Voice& voice, float* out, int frames) const;
    template <int Channels>
    void RenderSamples(Voice& voice, Gains gains, std::uint64_t step, float* out, int frames) const;
    static void AdvanceVoice(Voice& voice, std::uint64_t step, std::int64_t frames);
    void RemoveEnded();

    int outputRate_;
    Limiter limiter_;
    float masterVolume_ = 1.0f;
    glm::vec3 listenerPosition_{0.0f};
    glm::vec3 listenerRight_{1.0f, 0.0f, 0.0f};
    VoiceId nextId_ = 1;
    std::vector<Voice> voices_;
};

}  // namespace uf
