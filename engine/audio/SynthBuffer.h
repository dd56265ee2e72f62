#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace uf {

// A sound being built by a synthesizer recipe: planar float channels at 48 kHz that layers are
// added into, then normalised and turned into a clip.
class SynthBuffer {
public:
    static constexpr int kRate = 48000;

    explicit SynthBuffer(double seconds, int channels = 1);

    int Channels() const { return int(channels_.size()); }
    std::int64_t Frames() const { return std::int64_t(channels_[0].size()); }
    static double TimeOf(std::int64_t frame) { return double(frame) / kRate; }
    static std::int64_t FrameOf(double seconds) { return std::int64_t(seconds * kRate + 0.5); }

    // Adds to one channel; frames outside the buffer are dropped (a layer may ring past the end).
    void Add(int channel, std::int64_t frame, float value);
    // Adds to every channel.
    void AddAll(std::int64_t frame, float value);
    // Adds at `frame` modulo the length: a layer that runs past the end of a loop comes back in
    // at its start, so loops built this way repeat without a seam.
    void AddWrapped(int channel, std::int64_t frame, float value);
    float Get(int channel, std::int64_t frame) const { return channels_[std::size_t(channel)][std::size_t(frame)]; }

    // Makes a loop of `loopFrames` from a buffer rendered longer: the overhang is cross-faded
    // (equal power) into the start, so the last sample flows into the first. For layers whose
    // state (filters, noise) cannot simply wrap.
    void FoldIntoLoop(std::int64_t loopFrames, std::int64_t fadeFrames);
    // Short fade at the end so a clip cut at its length ends on silence, not a click.
    void FadeOutTail(double seconds);
    // Scales so the largest |sample| is `peak` (a silent buffer stays silent).
    void NormalizePeak(float peak);

    std::shared_ptr<const AudioClip> ToClip(const std::string& name) const;

private:
    std::vector<std::vector<float>> channels_;
};

}  // namespace uf
