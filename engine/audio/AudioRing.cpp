/*
 * Passes stereo frames between two threads through two counters, without a lock. Write and Read
 * each store only their own counter, with release order after the copy, and load the other with
 * acquire order, so a frame is read only once written and overwritten only once read.
 */
#include "engine/audio/AudioRing.h"

#include <algorithm>
#include <bit>

namespace uf {

// Asking for 1000 frames gives 1024, with 2048 floats and a mask of 1023; the power of two lets
// the mask stand in for a modulo.
AudioRing::AudioRing(std::size_t capacityFrames)
    : data_(2 * std::bit_ceil(std::max<std::size_t>(capacityFrames, 1))), mask_(data_.size() / 2 - 1) {}

std::size_t AudioRing::Queued() const {
    // Read first: the writer's counter can only have moved on since, so the difference is >= 0.
    const std::size_t read = read_.load(std::memory_order_acquire);
    const std::size_t written = written_.load(std::memory_order_acquire);
    // Both sides may move between the two loads, so the difference can exceed the capacity and is
    // capped.
    return std::min(written - read, Capacity());
}

std::size_t AudioRing::Write(const float* stereo, std::size_t frames) {
    const std::size_t written = written_.load(std::memory_order_relaxed);
    const std::size_t read = read_.load(std::memory_order_acquire);
    const std::size_t count = std::min(frames, Capacity() - (written - read));
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 2 * ((written + i) & mask_);
        data_[at] = stereo[2 * i];
        data_[at + 1] = stereo[2 * i + 1];
    }
    written_.store(written + count, std::memory_order_release);
    return count;
}

std::size_t AudioRing::Read(float* stereo, std::size_t frames) {
    const std::size_t read = read_.load(std::memory_order_relaxed);
    const std::size_t written = written_.load(std::memory_order_acquire);
    const std::size_t count = std::min(frames, written - read);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 2 * ((read + i) & mask_);
        stereo[2 * i] = data_[at];
        stereo[2 * i + 1] = data_[at + 1];
    }
    read_.store(read + count, std::memory_order_release);
    return count;
}

void AudioRing::Clear() {
    written_.store(0, std::memory_order_relaxed);
    read_.store(0, std::memory_order_relaxed);
}

}  // namespace uf
