/*
 * Finds a block's peak, derives the gain it needs and ramps towards it from the last block's gain.
 */
#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace uf {

Limiter::Limiter(int outputRate) : releasePerFrame_(float(1.0 / (kReleaseSeconds * outputRate))) {}

void Limiter::Process(float* stereo, int frames) {
    if (!stereo || frames <= 0) return;
    float peak = 0.0f;
    for (int i = 0; i < 2 * frames; ++i) {
        const float x = std::fabs(stereo[i]);
        if (x > peak) peak = x;  // NaN compares false: the soft clip writes it as 0
    }
    // A peak of 1.4 needs a gain of 0.5.
    const float needed = peak > kCeiling ? kCeiling / peak : 1.0f;
    if (needed >= 1.0f && gain_ >= 1.0f) return;  // the usual case: untouched
    const float start = gain_;
    const bool attack = needed < start;
    for (int k = 0; k < frames; ++k) {
        float g;
        if (attack) {
            // A block shorter than the ramp ends partway; the next one starts from gain_.
            g = k < kAttackFrames ? start + (needed - start) * float(k + 1) / float(kAttackFrames) : needed;
        } else {
            // Rises by 1/14400 per frame at 48 kHz, never past what this block allows.
            g = std::min(start + releasePerFrame_ * float(k + 1), needed);
        }
        stereo[2 * k] *= g;
        stereo[2 * k + 1] *= g;
        gain_ = g;
    }
}

}  // namespace uf
