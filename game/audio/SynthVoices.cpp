#include "game/audio/SynthVoices.h"

#include <array>
#include <cmath>

#include "engine/audio/Biquad.h"
#include "engine/audio/SynthKit.h"
#include "game/audio/SynthVocal.h"

namespace uf::synth {
namespace {

using Vowel = std::array<FormantBank::Formant, 3>;

// Formants of a man's vowels: "ah", "eh", "ee", "oh", "oo", "uh".
constexpr std::array<Vowel, 6> kVowels{{
    {{{730.0, 6.0, 1.0f}, {1090.0, 7.0, 0.6f}, {2440.0, 8.0, 0.3f}}},
    {{{530.0, 6.0, 1.0f}, {1840.0, 7.0, 0.6f}, {2480.0, 8.0, 0.3f}}},
    {{{270.0, 5.0, 1.0f}, {2290.0, 8.0, 0.5f}, {3010.0, 8.0, 0.3f}}},
    {{{570.0, 6.0, 1.0f}, {840.0, 7.0, 0.6f}, {2410.0, 8.0, 0.2f}}},
    {{{300.0, 5.0, 1.0f}, {870.0, 6.0, 0.5f}, {2240.0, 8.0, 0.2f}}},
    {{{640.0, 6.0, 1.0f}, {1190.0, 7.0, 0.6f}, {2390.0, 8.0, 0.3f}}},
}};

// A rising sine sweep: the radio's key-up squelch.
void AddChirp(SynthBuffer& buffer, double start, double fromHz, double toHz, double seconds, float gain) {
    double phase = 0.0;
    const std::int64_t first = SynthBuffer::FrameOf(start);
    const std::int64_t frames = SynthBuffer::FrameOf(seconds);
    for (std::int64_t i = 0; i < frames; ++i) {
        const double u = double(i) / double(frames);
        phase += kTwoPi * (fromHz + (toHz - fromHz) * u) / SynthBuffer::kRate;
        buffer.AddAll(first + i, gain * Swell(u) * float(std::sin(phase)));
    }
}

// A short steady tone with soft edges (the end-of-call beep).
void AddBeep(SynthBuffer& buffer, double start, double hz, double seconds, float gain) {
    AddChirp(buffer, start, hz, hz, seconds, gain);
}

// Syllables of a calm report: each its own vowel and length, the pitch rising and falling like a
// sentence, with short gaps where the consonants would be.
void AddBabble(SynthBuffer& speech, Xorshift32& rng, double start) {
    struct Syllable {
        int vowel;
        double seconds;
        double hz;
    };
    constexpr std::array<Syllable, 7> kSentence{{
        {1, 0.12, 128.0},
        {0, 0.16, 140.0},
        {3, 0.10, 134.0},
        {2, 0.13, 146.0},
        {5, 0.18, 132.0},
        {4, 0.11, 122.0},
        {0, 0.20, 112.0},
    }};
    double at = start;
    for (const Syllable& s : kSentence) {
        const double seconds = s.seconds;
        const double hz = s.hz;
        AddVocal(speech, rng,
                 {at, seconds, kVowels[std::size_t(s.vowel)], 0.25f, 0.15f, 1.8f,
                  [hz, seconds](double t) { return hz * (1.0 + 0.06 * (0.5 - t / seconds)); },
                  [seconds](double t) { return Contour(t, seconds, 0.02, 0.04); }});
        // The consonant before the next syllable: a breath of noise.
        AddNoiseBurst(speech, rng, {at + seconds + 0.005, 0.003, 0.012, 0.35f, 2500.0, 6000.0});
        at += seconds + 0.045;
    }
}

}  // namespace

SynthBuffer PlayerHurt() {
    constexpr double seconds = 0.45;
    SynthBuffer buffer(seconds);
    Xorshift32 rng(0x4A27u);
    AddVocal(buffer, rng,
             {0.0, seconds, kVowels[5], 0.3f, 0.35f, 3.0f,
              // Pushed out of the chest: starts high and tight, then sags.
              [](double t) { return 165.0 * std::exp(-t / 0.5) + 20.0 * std::exp(-t / 0.03); },
              [](double t) { return Contour(t, seconds, 0.012, 0.25); }});
    AddNoiseBurst(buffer, rng, {0.0, 0.002, 0.04, 0.25f, 800.0, 4000.0});  // the breath knocked out
    buffer.NormalizePeak(0.8f);
    buffer.FadeOutTail(0.02);
    return buffer;
}

SynthBuffer RadioVoice() {
    constexpr double seconds = 1.6;
    SynthBuffer speech(seconds);
    Xorshift32 rng(0x7AD1u);
    AddBabble(speech, rng, 0.09);
    // Through a small speaker: nothing below 300 Hz or above 3 kHz, a little crunch, and hiss.
    SynthBuffer radio(seconds);
    std::array<Biquad, 2> lows, highs;  // two of each: 24 dB an octave outside the band
    for (Biquad& f : lows) f.Set(Biquad::Type::HighPass, 350.0, 0.7, SynthBuffer::kRate);
    for (Biquad& f : highs) f.Set(Biquad::Type::LowPass, 2800.0, 0.7, SynthBuffer::kRate);
    Biquad hissBand(Biquad::Type::BandPass, 2000.0, 1.5, SynthBuffer::kRate);
    for (std::int64_t i = 0; i < radio.Frames(); ++i) {
        const double t = SynthBuffer::TimeOf(i);
        const float hiss = (t > 0.05 && t < seconds - 0.2) ? 0.05f * hissBand.Process(rng.Bipolar()) : 0.0f;
        float x = std::tanh(2.5f * speech.Get(0, i)) / std::tanh(2.5f) + hiss;
        for (Biquad& f : lows) x = f.Process(x);
        for (Biquad& f : highs) x = f.Process(x);
        radio.AddAll(i, x);
    }
    AddChirp(radio, 0.0, 1400.0, 2600.0, 0.05, 0.35f);
    AddBeep(radio, seconds - 0.18, 1000.0, 0.06, 0.3f);
    AddBeep(radio, seconds - 0.10, 1400.0, 0.07, 0.3f);
    radio.NormalizePeak(0.7f);
    radio.FadeOutTail(0.01);
    return radio;
}

}  // namespace uf::synth
