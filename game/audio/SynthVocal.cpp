/*
 * Mixes a voice into a buffer sample by sample: one noisy sawtooth feeds both the formants and a
 * low-pass, and their sum is bent, shaped by level and added at the start frame.
 */
#include "game/audio/SynthVocal.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/OnePole.h"
#include "engine/audio/SawOscillator.h"

namespace uf::synth {

void AddVocal(SynthBuffer& buffer, Xorshift32& rng, const Vocal& v) {
    SawOscillator saw;
    FormantBank formants(v.vowel, SynthBuffer::kRate);
    OnePole chest(250.0, SynthBuffer::kRate);
    const std::int64_t first = SynthBuffer::FrameOf(v.start);
    const std::int64_t frames = SynthBuffer::FrameOf(v.seconds);
    for (std::int64_t i = 0; i < frames; ++i) {
        const double t = SynthBuffer::TimeOf(i);
        const float source = saw.Next(v.pitch(t), SynthBuffer::kRate) + v.breath * rng.Bipolar();
        const float filtered = formants.Process(source) + v.body * chest.Low(source);
        // Dividing by tanh(drive) maps an input of 1 to an output of 1 at every non-zero drive.
        const float voiced = std::tanh(v.drive * filtered) / std::tanh(v.drive);
        // The last 10 ms fade out so a voice never stops with a click.
        const float tail = float(std::min(1.0, double(frames - i) / SynthBuffer::FrameOf(0.01)));
        buffer.AddAll(first + i, voiced * v.level(t) * tail);
    }
}

float Contour(double t, double seconds, double attack, double release) {
    const double in = std::clamp(t / attack, 0.0, 1.0);
    const double out = std::clamp((seconds - t) / release, 0.0, 1.0);
    // Each ramp is a smoothstep: halfway, 0.5 * 0.5 * (3 - 1) gives 0.5. When attack plus release
    // exceeds seconds, the product stays below 1.
    return float(in * in * (3.0 - 2.0 * in) * out * out * (3.0 - 2.0 * out));
}

}  // namespace uf::synth
