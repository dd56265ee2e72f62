#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace uf {

// An immutable piece of sound: interleaved float PCM, one or two channels. Voices share clips
// through shared_ptr<const AudioClip>, so one clip can play many times at once.
class AudioClip {
public:
    // Longest clip the mixer's fixed-point play position can address (about 12 hours at 48 kHz).
    static constexpr std::int64_t kMaxFrames = (std::int64_t{1} << 31) - 1;

    // Throws std::invalid_argument for channels other than 1 or 2, a sample rate outside
    // 1..384000, a sample count that is not a whole number of frames, or more than kMaxFrames
    // frames: these are programming errors; outside files go through WavReader, which checks first.
    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> interleaved);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    std::int64_t FrameCount() const { return frameCount_; }
    double LengthSeconds() const { return double(frameCount_) / sampleRate_; }
    std::span<const float> Samples() const { return samples_; }
    // One sample; frame in 0..FrameCount()-1, channel in 0..Channels()-1 (unchecked).
    float Sample(std::int64_t frame, int channel) const { return samples_[std::size_t(frame * channels_ + channel)]; }

private:
    std::string name_;
    int channels_;
    int sampleRate_;
    std::int64_t frameCount_;
    std::vector<float> samples_;
};

}  // namespace uf
