/*
 * Synthesizes creature and body sounds into short one-shot buffers. Voices go through AddVocal,
 * which takes three resonances plus pitch and loudness as functions of time; impacts are layered
 * from thumps and noise bursts. Each recipe has its own fixed seed, so its result repeats, but the
 * order of the random draws is part of the sound. Peaks are normalised after all layers are in.
 */
#include "game/audio/SynthCreatures.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SynthKit.h"
#include "game/audio/SynthVocal.h"

namespace uf::synth {
namespace {

// With a scale of 1 the pitch starts at 550 Hz, is near 411 Hz after 0.04 s and settles towards
// 330 Hz.
void AddBark(SynthBuffer& buffer, Xorshift32& rng, double start, double pitchScale, float gain) {
    AddVocal(buffer, rng,
             {start,
              0.22,
              {{{700.0, 4.0, 1.0f}, {1300.0, 5.0, 0.7f}, {2800.0, 6.0, 0.3f}}},
              0.35f,
              0.2f,
              2.0f,
              // A bark starts high and drops quickly, like a shout cut short.
              [pitchScale](double t) { return pitchScale * (330.0 + 220.0 * std::exp(-t / 0.04)); },
              [gain](double t) { return gain * AttackDecay(t, 0.006, 0.045); }});
}

}  // namespace

SynthBuffer ZombieGroan() {
    constexpr double seconds = 2.0;
    SynthBuffer buffer(seconds);
    Xorshift32 rng(0x6120u);
    AddVocal(
        buffer, rng,
        {0.0,
         seconds,
         {{{450.0, 5.0, 1.0f}, {900.0, 6.0, 0.6f}, {2400.0, 8.0, 0.25f}}},
         0.15f,
         0.3f,
         2.5f,
         // Low, sagging, with a slow uneven wobble.
         [](double t) {
             const double wobble = 1.0 + 0.06 * std::sin(kTwoPi * 1.3 * t) + 0.03 * std::sin(kTwoPi * 0.55 * t + 1.0);
             // The sag takes the base pitch from 82 Hz to about 72 Hz at the end of the two
             // seconds.
             return 82.0 * wobble * (1.0 - 0.06 * t);
         },
         [](double t) { return Contour(t, seconds, 0.35, 0.6) * float(1.0 + 0.15 * std::sin(kTwoPi * 4.5 * t)); }});
    buffer.NormalizePeak(0.8f);
    return buffer;
}

SynthBuffer ZombieScream() {
    constexpr double seconds = 1.3;
    SynthBuffer buffer(seconds);
    Xorshift32 rng(0x5C12u);
    AddVocal(buffer, rng,
             {0.0,
              seconds,
              {{{900.0, 4.0, 0.8f}, {1800.0, 5.0, 1.2f}, {3200.0, 6.0, 1.0f}}},
              0.3f,
              0.0f,
              8.0f,
              // High: leaps up, then slowly sinks, with a fast strained vibrato.
              [](double t) {
                  // Both branches give 430 Hz at 0.25 s, so the pitch does not jump. The 1.05 is
                  // the rest of the 1.3 s, ending at 340 Hz; change it along with `seconds`.
                  const double contour = t < 0.25 ? 300.0 + 130.0 * (t / 0.25) : 430.0 - 90.0 * ((t - 0.25) / 1.05);
                  return contour * (1.0 + 0.03 * std::sin(kTwoPi * 7.0 * t));
              },
              [](double t) { return Contour(t, seconds, 0.04, 0.35); }});
    buffer.NormalizePeak(0.9f);
    return buffer;
}

SynthBuffer DogBark() {
    SynthBuffer buffer(0.7);
    Xorshift32 rng(0xD06u);
    AddBark(buffer, rng, 0.01, 1.0, 1.0f);
    // The second bark is slightly lower and quieter, and ends at 0.53 s, inside the 0.7 s buffer.
    AddBark(buffer, rng, 0.31, 0.93, 0.85f);
    buffer.NormalizePeak(0.85f);
    buffer.FadeOutTail(0.02);
    return buffer;
}

SynthBuffer Bite() {
    SynthBuffer buffer(0.35);
    Xorshift32 rng(0xB17Eu);
    // The teeth: a hard click, then a wet thud.
    AddNoiseBurst(buffer, rng, {0.0, 0.0002, 0.002, 0.9f, 1500.0, 0.0});
    AddThump(buffer, {0.0, 1600.0, 1500.0, 0.01, 0.003, 0.5f});
    AddThump(buffer, {0.005, 120.0, 70.0, 0.02, 0.04, 0.15f});
    // The crunch: a quick run of tiny cracks, fading.
    for (int k = 0; k < 14; ++k) {
        const double at = 0.01 + 0.15 * double(rng.Unit());
        // Loudness follows the crack's own time and not the loop counter, since the times are
        // drawn out of order: a crack at 0.16 s keeps about 7% of its drawn level.
        const float gain = (0.4f + 0.6f * rng.Unit()) * float(std::exp(-at / 0.06));
        AddNoiseBurst(buffer, rng, {at, 0.0003, 0.004, gain, 1000.0, 5000.0});
    }
    buffer.NormalizePeak(0.8f);
    buffer.FadeOutTail(0.02);
    return buffer;
}

SynthBuffer Footstep() {
    SynthBuffer buffer(0.3);
    Xorshift32 rng(0xF007u);
    // A low thump carries the weight, and the two noise layers add the surface.
    AddThump(buffer, {0.0, 150.0, 75.0, 0.015, 0.04, 1.0f});
    AddNoiseBurst(buffer, rng, {0.0, 0.002, 0.025, 0.8f, 0.0, 900.0});
    AddNoiseBurst(buffer, rng, {0.005, 0.002, 0.012, 0.12f, 2000.0, 0.0});  // the scuff of the sole
    buffer.NormalizePeak(0.7f);
    buffer.FadeOutTail(0.02);
    return buffer;
}

}  // namespace uf::synth
