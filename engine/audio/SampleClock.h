#pragma once

#include <cstdint>

namespace uf {

// Turns frame lengths in seconds into whole sample counts, carrying the fraction so nothing is
// lost or gained over time: 60 frames of 1/60 s at 48 kHz are exactly 48000 samples.
class SampleClock {
public:
    explicit SampleClock(int sampleRate) : sampleRate_(sampleRate) {}

    // Samples due for a span of `seconds`; negative or non-finite spans count as 0.
    std::int64_t Take(double seconds);
    std::int64_t Total() const { return total_; }
    int SampleRate() const { return sampleRate_; }

private:
    int sampleRate_;
    double pending_ = 0.0;  // fraction of a sample carried to the next span
    std::int64_t total_ = 0;
};

}  // namespace uf
