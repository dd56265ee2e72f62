#include "game/audio/SynthMusic.h"

#include <array>
#include <cmath>

#include "engine/audio/Biquad.h"
#include "engine/audio/OnePole.h"
#include "engine/audio/SawOscillator.h"
#include "engine/audio/SynthKit.h"

namespace uf::synth {
namespace {

constexpr double kBeat = 0.75;  // 80 beats per minute
constexpr double kBar = 4 * kBeat;

struct Chord {
    double bass;
    std::array<double, 3> tones;  // the pad's voicing; the arpeggio plays them an octave up
};

// Am | F | Dm | E: the dominant E major pulls back to A minor at the loop point.
constexpr std::array<Chord, 4> kProgression{{
    {110.00, {220.00, 261.63, 329.63}},
    {87.31, {174.61, 220.00, 261.63}},
    {73.42, {174.61, 220.00, 293.66}},
    {82.41, {164.81, 207.65, 246.94}},
}};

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
        const float x = gain * float(std::sin(phase) - std::sin(3.0 * phase) / 9.0) *
                        AttackDecay(t, 0.003, 0.2) * float(1.0 - t / 0.9);
        music.AddWrapped(0, first + i, x * (1.0f - pan));
        music.AddWrapped(1, first + i, x * (1.0f + pan));
    }
}

void AddBar(SynthBuffer& music, double start, const Chord& chord) {
    for (double hz : chord.tones) AddPadNote(music, start, kBar, hz, 0.12f);
    // Bass: long on beat 1, then beats 3 and 4.
    AddBassNote(music, start, 1.5 * kBeat, chord.bass, 0.25f);
    AddBassNote(music, start + 2 * kBeat, 0.9 * kBeat, chord.bass, 0.22f);
    AddBassNote(music, start + 3 * kBeat, 0.9 * kBeat, chord.bass, 0.22f);
    constexpr std::array<int, 8> pattern{0, 1, 2, 1, 0, 1, 2, 1};
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        const float pan = k % 2 == 0 ? -0.4f : 0.4f;
        AddArpNote(music, start + double(k) * kBeat / 2, 2.0 * chord.tones[std::size_t(pattern[k])], 0.06f, pan);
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
        const float x = 1.5f * gust * (band.Process(noise) + 0.25f * gust * whistle.Process(noise)) +
                        1.2f * rumble.Low(noise);
        bed.Add(channel, i, dark.Process(x));
    }
}

// A low A with its fifth and octave: whole cycles per loop, so it wraps without any fade.
void AddDrone(SynthBuffer& bed, double loopSeconds) {
    for (std::int64_t i = 0; i < bed.Frames(); ++i) {
        const double t = SynthBuffer::TimeOf(i);
        const double swell = 0.8 + 0.2 * std::sin(kTwoPi * t / loopSeconds);
        const double tone = std::sin(kTwoPi * 55.0 * t) + 0.5 * std::sin(kTwoPi * 82.5 * t) +
                            0.25 * std::sin(kTwoPi * 110.0 * t);
        bed.AddAll(i, float(0.06 * swell * tone));
    }
}

}  // namespace

SynthBuffer MusicMenu() {
    SynthBuffer music(kBar * kProgression.size(), 2);
    for (std::size_t bar = 0; bar < kProgression.size(); ++bar) {
        AddBar(music, double(bar) * kBar, kProgression[bar]);
    }
    music.NormalizePeak(0.5f);
    return music;
}

SynthBuffer AmbienceLevel() {
    constexpr double loopSeconds = 10.0, fadeSeconds = 1.5;
    SynthBuffer bed(loopSeconds + fadeSeconds, 2);
    AddWind(bed, 0, 0xA1B1u, loopSeconds);
    AddWind(bed, 1, 0xA1B2u, loopSeconds);
    bed.FoldIntoLoop(SynthBuffer::FrameOf(loopSeconds), SynthBuffer::FrameOf(fadeSeconds));
    AddDrone(bed, loopSeconds);
    bed.NormalizePeak(0.5f);
    return bed;
}

}  // namespace uf::synth
