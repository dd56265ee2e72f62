#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

namespace uf {

// A single-producer, single-consumer ring of stereo float frames: the game thread writes mixed
// audio, the device thread reads it, and neither ever waits for the other.
class AudioRing {
public:
    // Capacity is rounded up to a power of two.
    explicit AudioRing(std::size_t capacityFrames);

    std::size_t Capacity() const { return mask_ + 1; }
    // Frames written and not yet read; safe to call from either side.
    std::size_t Queued() const;
    // Producer side: copies as many frames as fit, returns how many.
    std::size_t Write(const float* stereo, std::size_t frames);
    // Consumer side: copies up to `frames` frames, returns how many.
    std::size_t Read(float* stereo, std::size_t frames);
    // Empties the ring; only while no reader or writer is running.
    void Clear();

private:
    std::vector<float> data_;
    std::size_t mask_;
    // Frame counters that only grow; their difference is the fill level.
    alignas(64) std::atomic<std::size_t> written_{0};
    alignas(64) std::atomic<std::size_t> read_{0};
};

}  // namespace uf
