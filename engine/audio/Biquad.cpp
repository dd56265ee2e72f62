/*
 * Computes filter coefficients for a type, frequency and Q, and runs samples through them one at a
 * time. Set leaves the two state values alone, so a sweep carries on without a restart.
 */
#include "engine/audio/Biquad.h"

#include <algorithm>
#include <cmath>

namespace uf {

void Biquad::Set(Type type, double hz, double q, double sampleRate) {
    // Keep the centre below Nyquist and the Q positive so sweeps cannot blow the filter up.
    hz = std::clamp(hz, 1.0, sampleRate * 0.49);
    q = std::max(q, 0.05);
    const double w = 2.0 * 3.14159265358979 * hz / sampleRate;
    const double cosW = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    double b0 = 0.0, b1 = 0.0, b2 = 0.0;
    switch (type) {
        case Type::LowPass:
            b0 = b2 = (1.0 - cosW) / 2.0;
            b1 = 1.0 - cosW;
            break;
        case Type::HighPass:
            b0 = b2 = (1.0 + cosW) / 2.0;
            b1 = -(1.0 + cosW);
            break;
        case Type::BandPass:
            b0 = alpha;
            b2 = -alpha;
            break;
    }
    // Dividing by a0 here spares Process the division. Low-pass at a quarter of the sample rate
    // with q 1: alpha 0.5, a0 1.5, so b becomes 1/3, 2/3, 1/3.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0 * cosW / a0;
    a2_ = (1.0 - alpha) / a0;
}

float Biquad::Process(float x) {
    const double y = b0_ * x + z1_;
    // z1_ needs the old z2_, so z2_ is updated last.
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return float(y);
}

}  // namespace uf
