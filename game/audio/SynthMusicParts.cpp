#include "game/audio/SynthMusicParts.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/Biquad.h"
#include "engine/audio/OnePole.h"
#include "engine/audio/SawOscillator.h"
#include "engine/audio/SynthKit.h"

namespace uf::synth {

// Notes are written with AddWrapped, so a tail that rings past the loop's end (the last chord's
// release) sounds at its start instead of being cut: the loop repeats seamlessly.
void AddPadNote(SynthBuffer& music, double start, double seconds, double hz, float gain) {
    constexpr double attack = 0.5, release = 1.0;
    std::array<SawOscillator, 2> saws{SawOscillator(0.0), SawOscillator(0.37)};
    std::array<Biquad, 2> warmth;
    for (Biquad& f : warmth) f.Set(Biquad::Type::LowPass, 1100.0, 0.7, SynthBuffer::kRate);
    const std::array<double, 2> detune{0.996, 1.004};  // two voices a few cents apart, one per side
    const std::int64_t first = SynthBuffer::FrameOf(start);
    const std::int64_t frames = SynthBuffer::FrameOf(seconds + release);
    for (std::int64_t i = 0; i < frames; ++i) {
        const double t = SynthBuffer::TimeOf(i);
        const double in = std::min(t / attack, 1.0);
        const double out = t < seconds ? 1.0 : 1.0 - (t - seconds) / release;
        const float level = gain * float(in * in * out * out);
        const float a = warmth[0].Process(saws[0].Next(hz * detune[0], SynthBuffer::kRate)) * level;
        const float b = warmth[1].Process(saws[1].Next(hz * detune[1], SynthBuffer::kRate)) * level;
        music.AddWrapped(0, first + i, 0.75f * a + 0.45f * b);
        music.AddWrapped(1, first + i, 0.45f * a + 0.75f * b);
    }
}

void AddBassNote(SynthBuffer& music, double start, double seconds, double hz, float gain) {
    constexpr double release = 0.08;
    const std::int64_t first = SynthBuffer::FrameOf(start);
    const std::int64_t frames = SynthBuffer::FrameOf(seconds + release);
    for (std::int64_t i = 0; i < frames; ++i) {
        const double t = SynthBuffer::TimeOf(i);
        const double phase = kTwoPi * hz * t;
        const double tone = std::tanh(1.5 * (std::sin(phase) + 0.25 * std::sin(2.0 * phase)));
        const double out = t < seconds ? 1.0 : 1.0 - (t - seconds) / release;
        const float x = gain * float(tone * out) * AttackDecay(t, 0.005, 0.6);
        music.AddWrapped(0, first + i, x);
        music.AddWrapped(1, first + i, x);
    }
}

void AddArpNote(SynthBuffer& music, double start, double hz, float gain, float pan) {
    const std::int64_t first = SynthBuffer::FrameOf(start);
    const std::int64_t frames = SynthBuffer::FrameOf(0.9);
    for (std::int64_t i = 0; i < frames; ++i) {
        const double t = SynthBuffer::TimeOf(i);
        const double phase = kTwoPi * hz * t;
        // Near-triangle (odd harmonics), plucked: soft and bell-free under the pad.
        const float x = gain * float(std::sin(phase) - std::sin(3.0 * phase) / 9.0) * AttackDecay(t, 0.003, 0.2) *
                        float(1.0 - t / 0.9);
        music.AddWrapped(0, first + i, x * (1.0f - pan));
        music.AddWrapped(1, first + i, x * (1.0f + pan));
    }
}

// Noise through a slowly moving band-pass, swelling in gusts. Every slow movement completes a
// whole number of cycles per loop, so only the filters' state needs the cross-fade.
void AddWind(SynthBuffer& bed, int channel, std::uint32_t seed, double loopSeconds) {
    Xorshift32 rng(seed);
    Biquad band, whistle;
    Biquad dark(Biquad::Type::LowPass, 2500.0, 0.7, SynthBuffer::kRate);
    OnePole rumble(120.0, SynthBuffer::kRate);
    const double offset = channel * 1.7;  // the two sides gust differently
    for (std::int64_t i = 0; i < bed.Frames(); ++i) {
        const double cycle = kTwoPi * SynthBuffer::TimeOf(i) / loopSeconds;
        const double centre = 450.0 + 250.0 * std::sin(cycle + offset) + 120.0 * std::sin(3.0 * cycle + 1.0);
        band.Set(Biquad::Type::BandPass, centre, 2.5, SynthBuffer::kRate);
        whistle.Set(Biquad::Type::BandPass, 2.0 * centre, 8.0, SynthBuffer::kRate);
        const float gust = float(0.2 + 0.8 * (0.5 + 0.5 * std::sin(2.0 * cycle + offset)));
        const float noise = rng.Bipolar();
        const float x =
            1.5f * gust * (band.Process(noise) + 0.25f * gust * whistle.Process(noise)) + 1.2f * rumble.Low(noise);
        bed.Add(channel, i, dark.Process(x));
    }
}

// A low A with its fifth and octave: whole cycles per loop, so it wraps without any fade.
void AddDrone(SynthBuffer& bed, double loopSeconds) {
    for (std::int64_t i = 0; i < bed.Frames(); ++i) {
        const double t = SynthBuffer::TimeOf(i);
        const double swell = 0.8 + 0.2 * std::sin(kTwoPi * t / loopSeconds);
        const double tone =
            std::sin(kTwoPi * 55.0 * t) + 0.5 * std::sin(kTwoPi * 82.5 * t) + 0.25 * std::sin(kTwoPi * 110.0 * t);
        bed.AddAll(i, float(0.06 * swell * tone));
    }
}

}  // namespace uf::synth
