#pragma once

// Small hand-made clips for the audio tests.

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace uf::test {

inline std::shared_ptr<const AudioClip> ClipOf(std::vector<float> samples, int channels = 1, int rate = 48000) {
    return std::make_shared<const AudioClip>("test", channels, rate, std::move(samples));
}

// A mono clip of `frames` samples, sample i = f(i).
inline std::shared_ptr<const AudioClip> ClipFrom(int frames, const std::function<float(int)>& f, int rate = 48000) {
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) samples[std::size_t(i)] = f(i);
    return ClipOf(std::move(samples), 1, rate);
}

inline std::shared_ptr<const AudioClip> ConstantClip(int frames, float value, int rate = 48000) {
    return ClipFrom(
        frames, [value](int) { return value; }, rate);
}

// 0, 1/frames, 2/frames ... scaled by `scale`: every sample distinct, so positions show.
inline std::shared_ptr<const AudioClip> RampClip(int frames, float scale = 0.5f, int rate = 48000) {
    return ClipFrom(
        frames, [frames, scale](int i) { return scale * float(i) / float(frames); }, rate);
}

}  // namespace uf::test
