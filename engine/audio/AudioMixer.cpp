/*
 * Mixes voices into stereo blocks: each clip is resampled by a fixed-point step, scaled by a left
 * and a right gain and added to the buffer, then the limiter and the soft clip shape the sum. The
 * setters only change stored parameters, which the next Mix reads, so a change is heard from the
 * next block on. A voice that runs out is marked as ended and erased after the loop over the
 * voices.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

namespace uf {
namespace {

constexpr double kFixedOne = 4294967296.0;  // 1.0 in the 32.32 play position
constexpr float kFixedToFloat = 1.0f / 4294967296.0f;
// The largest step is pitch 16 times 384000 / 8000, which is 768 clip frames or just under 2^42 in
// fixed point. Times 2^20 it stays below 2^62, so adding it to a position below 2^63 cannot
// overflow.
constexpr std::int64_t kAdvanceChunk = std::int64_t{1} << 20;  // keeps step * chunk in 64 bits
constexpr float kQuarterPi = 0.785398163397448f;

float SanitizeVolume(float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; }
// Negative pitches pass through unchanged; Step turns them into a hold.
float SanitizePitch(float p) { return std::isfinite(p) ? std::min(p, AudioMixer::kMaxPitch) : 0.0f; }

VoiceParams Sanitize(VoiceParams p) {
    p.volume = SanitizeVolume(p.volume);
    p.pitch = SanitizePitch(p.pitch);
    if (std::isnan(p.maxDistance)) p.maxDistance = 0.0f;  // +infinity is fine: it never fades
    return p;
}

constexpr std::uint64_t kFixedUnit = std::uint64_t{1} << 32;

// The inner loops, kept free of bounds checks: the caller guarantees every sample read (and its
// right-hand neighbour) lies inside the clip.
template <int Channels>
void CopyRun(const float* __restrict x, float gainLeft, float gainRight, float* __restrict out, int count) {
    for (int k = 0; k < count; ++k) {
        const float left = x[k * Channels];
        const float right = Channels == 1 ? left : x[k * Channels + 1];
        out[2 * k] += left * gainLeft;
        out[2 * k + 1] += right * gainRight;
    }
}

template <int Channels>
void InterpolateRun(const float* __restrict x, std::uint64_t pos, std::uint64_t step, float gainLeft, float gainRight,
                    float* __restrict out, int count) {
    for (int k = 0; k < count; ++k, pos += step) {
        // The high 32 bits pick the frame and the low 32 are the fraction: position 2.25 takes
        // 0.75 of frame 2 and 0.25 of frame 3.
        const std::size_t i = std::size_t(pos >> 32) * Channels;
        const float f = float(std::uint32_t(pos)) * kFixedToFloat;
        const float left = x[i] + (x[i + Channels] - x[i]) * f;
        const float right = Channels == 1 ? left : x[i + 1] + (x[i + 1 + Channels] - x[i + 1]) * f;
        out[2 * k] += left * gainLeft;
        out[2 * k + 1] += right * gainRight;
    }
}

// The curve leaves the knee with slope 1, so there is no corner there. An input of 1.0 gives 0.8 +
// 0.2 * tanh(1), about 0.95. NaN fails the first comparison and is caught by the second.
float SoftClip(float x) {
    constexpr float knee = AudioMixer::kSoftClipKnee;
    if (std::fabs(x) <= knee) return x;
    if (std::isnan(x)) return 0.0f;
    const float over = (std::fabs(x) - knee) / (1.0f - knee);
    return std::copysign(knee + (1.0f - knee) * std::tanh(over), x);
}

}  // namespace

// The limiter gets the corrected rate, which relies on outputRate_ being declared before limiter_.
AudioMixer::AudioMixer(int outputRate)
    : outputRate_(outputRate >= 8000 && outputRate <= 384000 ? outputRate : kDefaultOutputRate),
      limiter_(outputRate_) {}

VoiceId AudioMixer::Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
    if (!clip || clip->FrameCount() == 0) return kNoVoice;
    const VoiceId id = nextId_++;
    voices_.push_back(Voice{id, std::move(clip), Sanitize(params), 0, false});
    return id;
}

VoiceId AudioMixer::PlayOneShot(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
    VoiceParams once = params;
    once.loop = false;
    return Play(std::move(clip), once);
}

void AudioMixer::Stop(VoiceId id) {
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void AudioMixer::StopAll() { voices_.clear(); }

bool AudioMixer::IsPlaying(VoiceId id) const { return Find(id) != nullptr; }

// The returned pointer holds only until voices_ is next changed.
AudioMixer::Voice* AudioMixer::Find(VoiceId id) { return const_cast<Voice*>(std::as_const(*this).Find(id)); }

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
    if (Voice* v = Find(id)) v->params.volume = SanitizeVolume(volume);
}

void AudioMixer::SetMute(VoiceId id, bool mute) {
    if (Voice* v = Find(id)) v->params.mute = mute;
}

void AudioMixer::SetPitch(VoiceId id, float pitch) {
    if (Voice* v = Find(id)) v->params.pitch = SanitizePitch(pitch);
}

void AudioMixer::SetLoop(VoiceId id, bool loop) {
    if (Voice* v = Find(id)) v->params.loop = loop;
}

void AudioMixer::SetPosition(VoiceId id, std::optional<glm::vec3> position) {
    if (Voice* v = Find(id)) v->params.position = position;
}

void AudioMixer::SetMaxDistance(VoiceId id, float maxDistance) {
    if (Voice* v = Find(id)) v->params.maxDistance = std::isnan(maxDistance) ? 0.0f : maxDistance;
}

void AudioMixer::SetParams(VoiceId id, const VoiceParams& params) {
    if (Voice* v = Find(id)) v->params = Sanitize(params);
}

std::optional<VoiceParams> AudioMixer::Params(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? std::optional(v->params) : std::nullopt;
}

std::optional<double> AudioMixer::PlaybackFrame(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? std::optional(double(v->position) / kFixedOne) : std::nullopt;
}

void AudioMixer::SetMasterVolume(float volume) { masterVolume_ = SanitizeVolume(volume); }

void AudioMixer::SetListener(const glm::vec3& position, const glm::vec3& right) {
    listenerPosition_ = position;
    const float length = glm::length(right);
    // Unit length makes the dot product in VoiceGains a cosine, and so a pan between -1 and 1.
    listenerRight_ = (length > 1e-6f && std::isfinite(length)) ? right / length : glm::vec3(1, 0, 0);
}

// With maxDistance 5, a distance of 3 gives 1 - 2 / 4 = 0.5. The two middle tests leave only
// maxDistance > kMinDistance for the division, so its divisor is above zero.
float AudioMixer::DistanceGain(float distance, float maxDistance) {
    if (!std::isfinite(distance)) return 0.0f;
    if (distance <= kMinDistance) return 1.0f;
    if (distance >= maxDistance) return 0.0f;
    return 1.0f - (distance - kMinDistance) / (maxDistance - kMinDistance);
}

// Clip frames per output frame in 32.32: a 44100 Hz clip at pitch 1 into 48000 Hz steps by
// 0.91875. The negated test also turns NaN into a hold.
std::uint64_t AudioMixer::Step(const Voice& voice) const {
    if (!(voice.params.pitch > 0.0f)) return 0;
    const double ratio = double(voice.params.pitch) * voice.clip->SampleRate() / outputRate_;
    return std::uint64_t(std::llround(ratio * kFixedOne));
}

AudioMixer::Gains AudioMixer::VoiceGains(const Voice& voice) const {
    if (voice.params.mute) return {0.0f, 0.0f};
    const float gain = voice.params.volume * masterVolume_;
    if (!voice.params.position) return {gain, gain};
    const glm::vec3 delta = *voice.params.position - listenerPosition_;
    const float distance = glm::length(delta);
    const float attenuated = gain * DistanceGain(distance, voice.params.maxDistance);
    // Inside kMinDistance the sound is "at the head" (the player's own gun, steps, voice): its
    // pan shrinks towards the centre, so it never sits in one ear only.
    const float nearness = std::min(distance / kMinDistance, 1.0f);
    const float pan =
        distance > 1e-6f ? nearness * std::clamp(glm::dot(delta / distance, listenerRight_), -1.0f, 1.0f) : 0.0f;
    // A sound directly to the right at distance 0.5 has pan 0.5 and an angle of 67.5 degrees, so
    // about 0.38 goes left and 0.92 right.
    const float angle = (pan + 1.0f) * kQuarterPi;
    Gains g{attenuated * std::cos(angle), attenuated * std::sin(angle)};
    // An infinite distance makes the direction NaN; silence here keeps one such voice from
    // spoiling the whole sum.
    if (!std::isfinite(g.left) || !std::isfinite(g.right)) return {0.0f, 0.0f};
    return g;
}

void AudioMixer::Mix(float* out, int frames) {
    if (!out || frames <= 0) return;
    // Voices add to the buffer, so it must start at zero.
    std::fill(out, out + 2 * std::size_t(frames), 0.0f);
    for (Voice& voice : voices_) RenderVoice(voice, out, frames);
    limiter_.Process(out, frames);
    for (std::size_t i = 0; i < 2 * std::size_t(frames); ++i) out[i] = SoftClip(out[i]);
    RemoveEnded();
}

// The limiter is not run here, so its gain stays as the last Mix left it.
void AudioMixer::Advance(std::int64_t frames) {
    if (frames <= 0) return;
    for (Voice& voice : voices_) AdvanceVoice(voice, Step(voice), frames);
    RemoveEnded();
}

void AudioMixer::RenderVoice(Voice& voice, float* out, int frames) const {
    const std::uint64_t step = Step(voice);
    const Gains gains = VoiceGains(voice);
    // The step test also keeps RenderSamples from dividing by zero.
    if (step == 0 || (gains.left == 0.0f && gains.right == 0.0f)) {
        AdvanceVoice(voice, step, frames);  // silent: only time passes
    } else if (voice.clip->Channels() == 1) {
        RenderSamples<1>(voice, gains, step, out, frames);
    } else {
        RenderSamples<2>(voice, gains, step, out, frames);
    }
}

// Each pass renders a run of samples below the last frame, then ends or wraps the voice, or
// renders one sample off the last frame. The end is tested before the full block, so a one-shot
// that finishes exactly with the block is marked in this call.
template <int Channels>
void AudioMixer::RenderSamples(Voice& voice, Gains gains, std::uint64_t step, float* out, int frames) const {
    const float* x = voice.clip->Samples().data();
    const std::uint64_t lastFrame = std::uint64_t(voice.clip->FrameCount() - 1);
    const std::uint64_t end = (lastFrame + 1) << 32;
    // For a one-frame clip this is 0, so the runs are skipped and each sample takes the last-frame
    // path.
    const std::uint64_t lastStart = lastFrame << 32;  // below it, both neighbours are in the clip
    const bool loop = voice.params.loop;
    std::uint64_t pos = voice.position;
    int k = 0;
    while (true) {
        if (pos < lastStart && k < frames) {
            // Rounded up, this counts the samples that start before lastStart: from 0 to 3 frames
            // in steps of 0.8 there are 4, at 0, 0.8, 1.6 and 2.4.
            const std::uint64_t stepsInside = (lastStart - pos + step - 1) / step;
            const int count = int(std::min<std::uint64_t>(stepsInside, std::uint64_t(frames - k)));
            // At one frame per sample from a whole position, each sample falls on a clip frame and
            // needs no interpolation.
            if (step == kFixedUnit && std::uint32_t(pos) == 0) {
                CopyRun<Channels>(x + std::size_t(pos >> 32) * Channels, gains.left, gains.right, out + 2 * k, count);
            } else {
                InterpolateRun<Channels>(x, pos, step, gains.left, gains.right, out + 2 * k, count);
            }
            k += count;
            pos += step * std::uint64_t(count);
        }
        if (pos >= end) {
            if (!loop) {
                voice.ended = true;
                break;
            }
            // A remainder, not one subtraction, because a step can be longer than the clip: 250 in
            // a 100-frame loop becomes 50. The fraction is kept, so loops do not drift.
            pos %= end;
            continue;
        }
        if (k == frames) break;
        if (pos < lastStart) continue;
        // The last frame: its neighbour is the loop start, or silence after a one-shot.
        const std::size_t i = std::size_t(lastFrame) * Channels;
        const float f = float(std::uint32_t(pos)) * kFixedToFloat;
        const float nextLeft = loop ? x[0] : 0.0f;
        const float nextRight = loop ? x[Channels - 1] : 0.0f;
        // Halfway past a last sample of 0.6, a one-shot gives 0.3.
        const float left = x[i] + (nextLeft - x[i]) * f;
        const float right = Channels == 1 ? left : x[i + 1] + (nextRight - x[i + 1]) * f;
        out[2 * k] += left * gains.left;
        out[2 * k + 1] += right * gains.right;
        ++k;
        pos += step;
    }
    voice.position = pos;
}

void AudioMixer::AdvanceVoice(Voice& voice, std::uint64_t step, std::int64_t frames) {
    if (step == 0 || voice.ended) return;
    const std::uint64_t end = std::uint64_t(voice.clip->FrameCount()) << 32;
    while (frames > 0) {
        const std::int64_t chunk = std::min(frames, kAdvanceChunk);
        voice.position += step * std::uint64_t(chunk);
        frames -= chunk;
        // Wrapping after each chunk keeps the position below end before the next is added, and
        // lands where a single wrap would.
        if (voice.position >= end) {
            if (!voice.params.loop) {
                voice.ended = true;
                return;
            }
            voice.position %= end;
        }
    }
}

// Erasing moves the remaining voices, so this must wait until the loop over them is done.
void AudioMixer::RemoveEnded() {
    std::erase_if(voices_, [](const Voice& v) { return v.ended; });
}

}  // namespace uf
