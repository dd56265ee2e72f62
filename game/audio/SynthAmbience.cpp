/*
 * Builds three stereo background beds that loop after ten seconds. Noise has no natural seam, so
 * each recipe first fills a buffer one fade longer than the loop and folds the surplus into it.
 * Hum, tones, crickets, hoots and crackles come after the fold, because they either repeat exactly
 * within the loop or are written round its end. The peak is normalised last, so the gains matter
 * only relative to each other. Fixed seeds give the same bed each time.
 */
#include "game/audio/SynthAmbience.h"

#include <cmath>

#include "engine/audio/Biquad.h"
#include "engine/audio/OnePole.h"
#include "engine/audio/SynthKit.h"
#include "game/audio/SynthMusicParts.h"

namespace uf::synth {
namespace {

constexpr double kLoop = 10.0;
// The extra length generated for the cross-fade; the finished bed is kLoop long.
constexpr double kFade = 1.5;

// Mains hum with its harmonics: whole cycles per loop, so it wraps without a fade.
void AddHum(SynthBuffer& bed) {
    for (std::int64_t i = 0; i < bed.Frames(); ++i) {
        const double t = SynthBuffer::TimeOf(i);
        // Each frequency times kLoop must be a whole number: 50 Hz makes 500 cycles in 10 s. A
        // value such as 50.05 would leave half a cycle and click at the seam.
        const double hum = std::sin(kTwoPi * 50.0 * t) + 0.6 * std::sin(kTwoPi * 100.0 * t) +
                           0.3 * std::sin(kTwoPi * 150.0 * t) + 0.15 * std::sin(kTwoPi * 250.0 * t);
        bed.AddAll(i, float(0.05 * hum));
    }
}

// Air through ducts: low rushing noise that swells slowly, a little different on each side.
void AddVents(SynthBuffer& bed, int channel, std::uint32_t seed) {
    Xorshift32 rng(seed);
    OnePole rush(350.0, SynthBuffer::kRate);
    Biquad whine(Biquad::Type::BandPass, 1250.0 + 40.0 * channel, 12.0, SynthBuffer::kRate);
    for (std::int64_t i = 0; i < bed.Frames(); ++i) {
        // One swell per loop, between 0.5 and 1.0. Adding the channel number shifts the right side
        // by one radian, so the two sides do not rise together.
        const double swell = 0.75 + 0.25 * std::sin(kTwoPi * SynthBuffer::TimeOf(i) / kLoop + channel);
        const float noise = rng.Bipolar();
        bed.Add(channel, i, float(swell) * (1.4f * rush.Low(noise) + 0.08f * whine.Process(noise)));
    }
}

// A tone written round the loop, panned: alarm notes and cricket pulses.
void AddTone(SynthBuffer& bed, double start, double seconds, double hz, float gain, float pan) {
    const std::int64_t first = SynthBuffer::FrameOf(start);
    const std::int64_t frames = SynthBuffer::FrameOf(seconds);
    for (std::int64_t i = 0; i < frames; ++i) {
        const double u = double(i) / double(frames);
        const float x = gain * Swell(u) * float(std::sin(kTwoPi * hz * SynthBuffer::TimeOf(i)));
        // The two side gains add up to 2, so a pan of -0.6 gives 1.6 on the left and 0.4 on the
        // right.
        bed.AddWrapped(0, first + i, x * (1.0f - pan));
        bed.AddWrapped(1, first + i, x * (1.0f + pan));
    }
}

// A cricket: bursts of three quick pulses, again and again, at its own pitch and place.
void AddCricket(SynthBuffer& bed, Xorshift32& rng, double hz, double every, float pan) {
    // The first burst falls at a random point within one interval, and each later gap is drawn
    // afresh around `every`. A burst that starts just before kLoop finishes at the loop's
    // beginning.
    for (double at = every * rng.Unit(); at < kLoop; at += every * (0.85 + 0.3 * rng.Unit())) {
        for (int pulse = 0; pulse < 3; ++pulse) AddTone(bed, at + 0.04 * pulse, 0.018, hz, 0.06f, pan);
    }
}

// Embers popping: tiny bright cracks at random moments and places.
void AddCrackles(SynthBuffer& bed, Xorshift32& rng) {
    // One filter serves all the cracks, so its state carries over from one to the next.
    Biquad bright(Biquad::Type::HighPass, 1800.0, 0.7, SynthBuffer::kRate);
    for (int k = 0; k < 70; ++k) {
        const std::int64_t first = SynthBuffer::FrameOf(kLoop * rng.Unit());
        // Multiplying two random draws favours small values: many faint cracks, few loud ones.
        const float gain = 0.05f + 0.2f * rng.Unit() * rng.Unit();
        const float pan = 0.3f * rng.Bipolar();
        const std::int64_t frames = SynthBuffer::FrameOf(0.02);
        for (std::int64_t i = 0; i < frames; ++i) {
            const float x = gain * bright.Process(rng.Bipolar()) * AttackDecay(SynthBuffer::TimeOf(i), 0.0003, 0.003);
            bed.AddWrapped(0, first + i, x * (1.0f - pan));
            bed.AddWrapped(1, first + i, x * (1.0f + pan));
        }
    }
}

// An owl far off: two soft hoots, each gliding down a little.
void AddOwl(SynthBuffer& bed, double start, float pan) {
    for (int hoot = 0; hoot < 2; ++hoot) {
        const std::int64_t first = SynthBuffer::FrameOf(start + 0.55 * hoot);
        const std::int64_t frames = SynthBuffer::FrameOf(0.35);
        double phase = 0.0;
        for (std::int64_t i = 0; i < frames; ++i) {
            const double u = double(i) / double(frames);
            // The pitch falls from 390 to 350 Hz, so phase is summed frame by frame; multiplying
            // the changing pitch by the time would bend the glide too far.
            phase += kTwoPi * (390.0 - 40.0 * u) / SynthBuffer::kRate;
            const float x = 0.05f * Swell(u) * float(std::sin(phase));
            bed.AddWrapped(0, first + i, x * (1.0f - pan));
            bed.AddWrapped(1, first + i, x * (1.0f + pan));
        }
    }
}

}  // namespace

SynthBuffer AmbienceForest() {
    SynthBuffer bed(kLoop + kFade, 2);
    AddWind(bed, 0, 0xF051u, kLoop);
    AddWind(bed, 1, 0xF052u, kLoop);
    // Fold before adding anything that wraps: until then the buffer's end is at 11.5 s, not at the
    // loop point.
    bed.FoldIntoLoop(SynthBuffer::FrameOf(kLoop), SynthBuffer::FrameOf(kFade));
    Xorshift32 rng(0xF0A1u);
    AddCricket(bed, rng, 4300.0, 1.3, 0.5f);
    AddOwl(bed, 2.0, -0.5f);
    AddOwl(bed, 7.5, 0.3f);
    bed.NormalizePeak(0.5f);
    return bed;
}

SynthBuffer AmbienceBase() {
    SynthBuffer bed(kLoop + kFade, 2);
    AddVents(bed, 0, 0xBA5Eu);
    AddVents(bed, 1, 0xBA5Fu);
    bed.FoldIntoLoop(SynthBuffer::FrameOf(kLoop), SynthBuffer::FrameOf(kFade));
    AddHum(bed);
    for (int k = 0; k < 4; ++k) {  // far away on the left: two tones, twice
        AddTone(bed, 3.0 + 0.5 * k, 0.45, k % 2 == 0 ? 880.0 : 660.0, 0.05f, -0.6f);
    }
    bed.NormalizePeak(0.5f);
    return bed;
}

SynthBuffer AmbienceCamp() {
    SynthBuffer bed(kLoop + kFade, 2);
    AddWind(bed, 0, 0xCA01u, kLoop);
    AddWind(bed, 1, 0xCA02u, kLoop);
    bed.FoldIntoLoop(SynthBuffer::FrameOf(kLoop), SynthBuffer::FrameOf(kFade));
    // The crickets and the fire draw from this one generator in turn, so reordering, adding or
    // removing a call changes every sound after it.
    Xorshift32 rng(0xC41Cu);
    AddCricket(bed, rng, 4400.0, 0.7, -0.7f);
    AddCricket(bed, rng, 4700.0, 0.9, 0.6f);
    AddCricket(bed, rng, 4100.0, 1.1, 0.1f);
    AddCrackles(bed, rng);
    bed.NormalizePeak(0.5f);
    return bed;
}

}  // namespace uf::synth
