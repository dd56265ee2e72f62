/*
 * Builds a sound as separate float channels that layers are summed into, then shapes the result
 * and interleaves it into a clip. Additions come first, because folding, the tail fade and
 * normalising each rewrite whatever the channels hold at that moment. Folding also shortens the
 * buffer, and later calls see the new length through Frames().
 */
#include "engine/audio/SynthBuffer.h"

#include <algorithm>
#include <cmath>

namespace uf {

// At least one channel and one frame exist even for zero or negative seconds, so Frames() can read
// channel 0 and AddWrapped can divide by the length.
SynthBuffer::SynthBuffer(double seconds, int channels)
    : channels_(std::size_t(std::clamp(channels, 1, 2)),
                std::vector<float>(std::size_t(std::max<std::int64_t>(FrameOf(seconds), 1)))) {}

void SynthBuffer::Add(int channel, std::int64_t frame, float value) {
    if (frame >= 0 && frame < Frames()) channels_[std::size_t(channel)][std::size_t(frame)] += value;
}

void SynthBuffer::AddAll(std::int64_t frame, float value) {
    for (int c = 0; c < Channels(); ++c) Add(c, frame, value);
}

void SynthBuffer::AddWrapped(int channel, std::int64_t frame, float value) {
    const std::int64_t n = Frames();
    // The remainder of a negative number is negative in C++, hence the second step: with n =
    // 48000, frame -1 gives -1, then 47999.
    channels_[std::size_t(channel)][std::size_t(((frame % n) + n) % n)] += value;
}

void SynthBuffer::FoldIntoLoop(std::int64_t loopFrames, std::int64_t fadeFrames) {
    loopFrames = std::clamp<std::int64_t>(loopFrames, 1, Frames());
    // The overhang must hold the whole fade, or samples[tail] would read past the end.
    fadeFrames = std::clamp<std::int64_t>(fadeFrames, 0, std::min(Frames() - loopFrames, loopFrames));
    for (auto& samples : channels_) {
        for (std::int64_t i = 0; i < fadeFrames; ++i) {
            // Runs from near 0 to near a quarter turn, so the first frame is almost all overhang,
            // carrying on from the loop's last sample.
            const double w = (double(i) + 0.5) / double(fadeFrames) * 1.5707963267949;
            const auto head = std::size_t(i);
            const auto tail = std::size_t(loopFrames + i);
            samples[head] = float(samples[head] * std::sin(w) + samples[tail] * std::cos(w));
        }
        samples.resize(std::size_t(loopFrames));
    }
}

void SynthBuffer::FadeOutTail(double seconds) {
    const std::int64_t fade = std::min(FrameOf(seconds), Frames());
    for (auto& samples : channels_) {
        for (std::int64_t i = 0; i < fade; ++i) {
            // The last sample gets factor 0: a fade of 4 frames scales the final four by 0.75,
            // 0.5, 0.25 and 0.
            samples[std::size_t(Frames() - 1 - i)] *= float(i) / float(fade);
        }
    }
}

void SynthBuffer::NormalizePeak(float peak) {
    float largest = 0.0f;
    // One peak is taken over both channels, so scaling keeps the stereo balance.
    for (const auto& samples : channels_) {
        for (float x : samples) largest = std::max(largest, std::fabs(x));
    }
    if (largest <= 0.0f) return;
    const float scale = peak / largest;
    for (auto& samples : channels_) {
        for (float& x : samples) x *= scale;
    }
}

std::shared_ptr<const AudioClip> SynthBuffer::ToClip(const std::string& name) const {
    std::vector<float> interleaved(std::size_t(Frames()) * channels_.size());
    for (std::size_t c = 0; c < channels_.size(); ++c) {
        for (std::size_t i = 0; i < channels_[c].size(); ++i) {
            interleaved[i * channels_.size() + c] = channels_[c][i];
        }
    }
    return std::make_shared<const AudioClip>(name, Channels(), kRate, std::move(interleaved));
}

}  // namespace uf
