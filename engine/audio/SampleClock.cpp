#include "engine/audio/SampleClock.h"

#include <cmath>

namespace uf {

std::int64_t SampleClock::Take(double seconds) {
    if (!(seconds > 0.0) || !std::isfinite(seconds)) return 0;
    pending_ += seconds * sampleRate_;
    // 1/60 is not exact in binary, so 800 samples can arrive as 799.9999999: a tiny tolerance
    // counts them as whole, and the (negative) remainder is carried like any other.
    const double whole = std::floor(pending_ + 1e-6);
    pending_ -= whole;
    total_ += std::int64_t(whole);
    return std::int64_t(whole);
}

}  // namespace uf
