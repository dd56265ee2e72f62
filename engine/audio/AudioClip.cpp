/*
 * Takes over the interleaved samples and checks them in the constructor, so a clip that exists has
 * whole frames and a usable rate; an empty one passes with zero frames.
 */
#include "engine/audio/AudioClip.h"

#include <stdexcept>

namespace uf {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> interleaved)
    : name_(std::move(name)),
      channels_(channels),
      sampleRate_(sampleRate),
      frameCount_(0),
      samples_(std::move(interleaved)) {
    if (channels_ != 1 && channels_ != 2) {
        throw std::invalid_argument("AudioClip '" + name_ + "': channels must be 1 or 2");
    }
    if (sampleRate_ < 1 || sampleRate_ > 384000) {
        throw std::invalid_argument("AudioClip '" + name_ + "': sample rate out of range");
    }
    // The channel check has to come first, or this could divide by zero. In stereo, five samples
    // are refused and six make three frames.
    if (samples_.size() % std::size_t(channels_) != 0) {
        throw std::invalid_argument("AudioClip '" + name_ + "': sample count is not whole frames");
    }
    frameCount_ = std::int64_t(samples_.size() / std::size_t(channels_));
    if (frameCount_ > kMaxFrames) {
        throw std::invalid_argument("AudioClip '" + name_ + "': too long");
    }
}

}  // namespace uf
