#pragma once

namespace uf {

// The mix's safety net for crowds: when many sounds pile up (a horde groaning over gunfire) it
// turns the whole mix down just enough that the block's peak stays at kCeiling, then brings it
// back up over kReleaseSeconds once the pile-up has passed. Turning down is quick (over
// kAttackFrames from the block's start, so a sudden peak in those first frames may still pass
// the ceiling a little: the mixer's soft clip catches that); nothing is changed while the mix
// stays under the ceiling. Blocks are the mixer's Mix calls.
class Limiter {
public:
    static constexpr float kCeiling = 0.7f;  // about -3 dBFS, under the soft clip's knee
    static constexpr double kReleaseSeconds = 0.3;
    static constexpr int kAttackFrames = 96;  // 2 ms at 48 kHz

    explicit Limiter(int outputRate);

    // Scales interleaved stereo frames in place.
    void Process(float* stereo, int frames);
    // The gain of the last frame processed (1 while nothing is limited).
    float Gain() const { return gain_; }

private:
    float gain_ = 1.0f;
    float releasePerFrame_;
};

}  // namespace uf
