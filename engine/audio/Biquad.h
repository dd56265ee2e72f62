#pragma once

namespace uf {

// A second-order filter from the well-known audio-EQ cookbook formulas (12 dB per octave);
// the band-pass has 0 dB gain at its centre.
class Biquad {
public:
    enum class Type { LowPass, HighPass, BandPass };

    Biquad() = default;
    Biquad(Type type, double hz, double q, double sampleRate) { Set(type, hz, q, sampleRate); }

    // Can be called per sample for sweeps; the filter keeps its state.
    void Set(Type type, double hz, double q, double sampleRate);
    float Process(float x);

private:
    double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
    double z1_ = 0.0, z2_ = 0.0;  // transposed direct form II state
};

}  // namespace uf
