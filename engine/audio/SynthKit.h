#pragma once

#include "engine/audio/SynthBuffer.h"
#include "engine/base/Xorshift32.h"

// Layers the sound recipes are built from. Times are in seconds from the start of the buffer;
// every layer is added to all channels of the buffer.
namespace uf::synth {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

// Linear rise over `attack`, then exponential fall with time constant `decay`.
float AttackDecay(double t, double attack, double decay);
// 0 -> 1 -> 0 over u in [0, 1] (a raised sine), for swells and whooshes.
float Swell(double u);

// Filtered white noise with an attack/decay envelope: the body of shots, hits and steps.
struct NoiseBurst {
    double start = 0.0;
    double attack = 0.0005;
    double decay = 0.05;
    float gain = 1.0f;
    double highpassHz = 0.0;  // 0: no high-pass
    double lowpassHz = 0.0;   // 0: no low-pass
};
void AddNoiseBurst(SynthBuffer& buffer, Xorshift32& rng, const NoiseBurst& burst);

// A sine whose pitch falls exponentially from startHz towards endHz: the low "boom" of a shot,
// the thud of a step.
struct Thump {
    double start = 0.0;
    double startHz = 150.0;
    double endHz = 50.0;
    double sweepTime = 0.03;  // time constant of the pitch fall
    double decay = 0.06;
    float gain = 1.0f;
};
void AddThump(SynthBuffer& buffer, const Thump& thump);

// A short metallic tick: a few inharmonic partials plus a noise spike (gun mechanisms, clicks).
struct MetalClick {
    double start = 0.0;
    double baseHz = 2000.0;
    double decay = 0.004;
    float gain = 1.0f;
};
void AddMetalClick(SynthBuffer& buffer, Xorshift32& rng, const MetalClick& click);

// A bright bell-like note: fundamental and a few overtones that die away faster.
struct Chime {
    double start = 0.0;
    double hz = 1000.0;
    double decay = 0.3;
    float gain = 1.0f;
};
void AddChime(SynthBuffer& buffer, const Chime& chime);

}  // namespace uf::synth
