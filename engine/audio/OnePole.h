#pragma once

#include <cmath>

namespace uf {

// A one-pole low-pass (6 dB per octave); High() gives the matching high-pass of the same input.
class OnePole {
public:
    OnePole() = default;
    OnePole(double cutoffHz, double sampleRate) { SetCutoff(cutoffHz, sampleRate); }

    void SetCutoff(double cutoffHz, double sampleRate) {
        coefficient_ = 1.0 - std::exp(-2.0 * 3.14159265358979 * cutoffHz / sampleRate);
    }
    float Low(float x) {
        state_ += coefficient_ * (double(x) - state_);
        return float(state_);
    }
    float High(float x) { return x - Low(x); }

private:
    double coefficient_ = 1.0;
    double state_ = 0.0;
};

}  // namespace uf
