/*
 * Adds noise, falling sines and struck partials to a buffer, frame by frame, under one shared
 * attack and decay envelope. Each layer works out its first frame and its length, then sums into
 * what is already there, so layers can overlap. Noise layers draw from the caller's generator, so
 * the order of calls that share one affects the sound.
 */
#include "engine/audio/SynthKit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/Biquad.h"

namespace uf::synth {
namespace {

// Frames a layer lasts: its attack plus the time its decay takes to fall below -80 dB.
std::int64_t LayerFrames(double attack, double decay) { return SynthBuffer::FrameOf(attack + decay * 9.21); }

}  // namespace

// Both branches meet at 1 when t equals attack. An attack of 0 skips the division, but decay must
// be above zero. With attack 0.002, t = 0.001 gives 0.5; one decay time after the attack gives
// about 0.37.
float AttackDecay(double t, double attack, double decay) {
    if (t < 0.0) return 0.0f;
    if (t < attack) return float(t / attack);
    return float(std::exp(-(t - attack) / decay));
}

// The cut-off outside 0 to 1 matters because the sine would turn negative past 1. A quarter of the
// way in gives about 0.71.
float Swell(double u) {
    if (u <= 0.0 || u >= 1.0) return 0.0f;
    return float(std::sin(kPi * u));
}

void AddNoiseBurst(SynthBuffer& buffer, Xorshift32& rng, const NoiseBurst& burst) {
    const double rate = SynthBuffer::kRate;
    Biquad high(Biquad::Type::HighPass, std::max(burst.highpassHz, 1.0), 0.707, rate);
    Biquad low(Biquad::Type::LowPass, burst.lowpassHz > 0.0 ? burst.lowpassHz : rate * 0.45, 0.707, rate);
    const std::int64_t first = SynthBuffer::FrameOf(burst.start);
    // With attack 0.0005 and decay 0.05 this is 0.0005 + 0.4605 = 0.461 s, or 22128 frames.
    const std::int64_t count = LayerFrames(burst.attack, burst.decay);
    for (std::int64_t i = 0; i < count; ++i) {
        // One number is drawn per frame, even for frames the buffer drops, so the generator's
        // state afterwards doesn't depend on the buffer's length.
        float x = rng.Bipolar();
        if (burst.highpassHz > 0.0) x = high.Process(x);
        if (burst.lowpassHz > 0.0) x = low.Process(x);
        buffer.AddAll(first + i, x * burst.gain * AttackDecay(SynthBuffer::TimeOf(i), burst.attack, burst.decay));
    }
}

void AddThump(SynthBuffer& buffer, const Thump& thump) {
    const std::int64_t first = SynthBuffer::FrameOf(thump.start);
    const std::int64_t count = LayerFrames(0.001, thump.decay);
    double phase = 0.0;
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = SynthBuffer::TimeOf(i);
        // From 150 to 50 Hz with sweepTime 0.03, the pitch at t = 0.03 is 50 + 100 * 0.37, about
        // 87 Hz.
        const double hz = thump.endHz + (thump.startHz - thump.endHz) * std::exp(-t / thump.sweepTime);
        // Phase is summed step by step because the pitch changes; sin(kTwoPi * hz * t) would apply
        // the current pitch to all the time already passed.
        phase += kTwoPi * hz / SynthBuffer::kRate;
        buffer.AddAll(first + i, float(std::sin(phase)) * thump.gain * AttackDecay(t, 0.001, thump.decay));
    }
}

namespace {

// A struck tone: four partials at `ratios` of `hz`, each decaying faster the higher it is
// (partial p lasts decay / (1 + spread * p)).
struct Partials {
    std::array<double, 4> ratios;
    std::array<float, 4> levels;
    double spread;
};

void AddPartials(SynthBuffer& buffer, double start, double hz, double attack, double decay, float gain,
                 const Partials& partials) {
    const std::int64_t first = SynthBuffer::FrameOf(start);
    // Partial 0 has the undivided decay and, with a spread of zero or more, lasts longest, so its
    // length covers the others.
    const std::int64_t count = LayerFrames(attack, decay);
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = SynthBuffer::TimeOf(i);
        float sum = 0.0f;
        for (std::size_t p = 0; p < partials.ratios.size(); ++p)
            sum += partials.levels[p] * float(std::sin(kTwoPi * hz * partials.ratios[p] * t)) *
                   AttackDecay(t, attack, decay / (1.0 + partials.spread * double(p)));
        buffer.AddAll(first + i, gain * sum);
    }
}

}  // namespace

void AddMetalClick(SynthBuffer& buffer, Xorshift32& rng, const MetalClick& click) {
    // Ratios of a struck small metal part: far from harmonic, which is what makes it "clink".
    AddPartials(buffer, click.start, click.baseHz, 0.0002, click.decay, click.gain * 0.4f,
                {{1.0, 1.47, 2.09, 2.83}, {1.0f, 0.7f, 0.5f, 0.35f}, 0.4});
    // The fields are positional: start, attack, decay, gain, high-pass, low-pass. The final 0.0
    // leaves the low-pass off, and 0.6 of the gain goes here against 0.4 for the partials.
    AddNoiseBurst(buffer, rng, {click.start, 0.0001, 0.0006, click.gain * 0.6f, 2500.0, 0.0});
}

void AddChime(SynthBuffer& buffer, const Chime& chime) {
    // With spread 1.0 the fourth partial decays four times as fast as the first: 0.075 s against
    // 0.3 s.
    AddPartials(buffer, chime.start, chime.hz, 0.002, chime.decay, chime.gain,
                {{1.0, 2.0, 3.0, 4.07}, {1.0f, 0.35f, 0.15f, 0.08f}, 1.0});
}

}  // namespace uf::synth
