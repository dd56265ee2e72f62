#include "game/audio/SynthWeapons.h"

#include <cmath>

#include "engine/audio/Biquad.h"
#include "engine/audio/OnePole.h"
#include "engine/audio/SynthKit.h"

namespace uf::synth {
namespace {

// What makes one gun sound unlike another: how sharp the crack, how long the blast, how deep the
// boom and how much the surroundings ring on.
struct GunVoice {
    double crackDecay, crackHighpass;
    float crackGain;
    double blastDecay, blastHighpass, blastLowpass;
    float blastGain;
    double boomStartHz, boomEndHz, boomDecay;
    float boomGain;
    double tailDecay, tailLowpass;
    float tailGain;
    double seconds;
};

SynthBuffer Gunshot(const GunVoice& g, std::uint32_t seed) {
    SynthBuffer buffer(g.seconds);
    Xorshift32 rng(seed);
    AddNoiseBurst(buffer, rng, {0.0, 0.0002, g.crackDecay, g.crackGain, g.crackHighpass, 0.0});
    AddNoiseBurst(buffer, rng, {0.0, 0.0008, g.blastDecay, g.blastGain, g.blastHighpass, g.blastLowpass});
    AddThump(buffer, {0.0, g.boomStartHz, g.boomEndHz, 0.02, g.boomDecay, g.boomGain});
    AddNoiseBurst(buffer, rng, {0.004, 0.01, g.tailDecay, g.tailGain, 0.0, g.tailLowpass});
    buffer.NormalizePeak(0.9f);
    buffer.FadeOutTail(0.05);
    return buffer;
}

}  // namespace

SynthBuffer GunshotPistol() {
    return Gunshot(
        {0.004, 2000.0, 1.0f, 0.035, 300.0, 6000.0, 0.9f, 160.0, 60.0, 0.05, 0.45f, 0.18, 1500.0, 0.15f, 0.6}, 0x5150u);
}

SynthBuffer GunshotRifle() {
    // Sharper: a stronger, brighter crack, a shorter blast, a longer high ring-out.
    return Gunshot({0.003, 3000.0, 1.3f, 0.022, 800.0, 9000.0, 0.8f, 140.0, 55.0, 0.04, 0.4f, 0.25, 2500.0, 0.15f, 0.7},
                   0x4A11u);
}

SynthBuffer GunshotShotgun() {
    // Longer and lower: a dark, long blast and a deep, heavy boom.
    return Gunshot({0.005, 1200.0, 0.6f, 0.08, 0.0, 2500.0, 1.0f, 100.0, 38.0, 0.11, 1.1f, 0.35, 900.0, 0.25f, 1.2},
                   0x12C0u);
}

SynthBuffer EmptyClick() {
    SynthBuffer buffer(0.06);
    Xorshift32 rng(0xC11Cu);
    AddMetalClick(buffer, rng, {0.001, 3100.0, 0.0025, 1.0f});
    buffer.NormalizePeak(0.45f);
    buffer.FadeOutTail(0.005);
    return buffer;
}

SynthBuffer Reload() {
    SynthBuffer buffer(0.9);
    Xorshift32 rng(0x7E10u);
    // Magazine out: a click with a little body.
    AddMetalClick(buffer, rng, {0.05, 1800.0, 0.006, 0.8f});
    AddThump(buffer, {0.05, 260.0, 180.0, 0.01, 0.02, 0.3f});
    // The slide: band-passed noise rising in pitch, with the rattle of metal on metal.
    Biquad band;
    const std::int64_t slideStart = SynthBuffer::FrameOf(0.22);
    const std::int64_t slideFrames = SynthBuffer::FrameOf(0.26);
    for (std::int64_t i = 0; i < slideFrames; ++i) {
        const double u = double(i) / double(slideFrames);
        band.Set(Biquad::Type::BandPass, 1200.0 + 1400.0 * u, 2.0, SynthBuffer::kRate);
        const double rattle = 0.6 + 0.4 * std::fabs(std::sin(kTwoPi * 35.0 * SynthBuffer::TimeOf(i)));
        buffer.AddAll(slideStart + i, 0.5f * band.Process(rng.Bipolar()) * Swell(u) * float(rattle));
    }
    // Slide home: the louder, lower clack.
    AddMetalClick(buffer, rng, {0.62, 2300.0, 0.008, 1.0f});
    AddThump(buffer, {0.62, 200.0, 120.0, 0.01, 0.03, 0.45f});
    buffer.NormalizePeak(0.8f);
    buffer.FadeOutTail(0.02);
    return buffer;
}

SynthBuffer KnifeSwing() {
    SynthBuffer buffer(0.4);
    Xorshift32 rng(0x5A1Eu);
    Biquad band;
    const std::int64_t frames = SynthBuffer::FrameOf(0.34);
    for (std::int64_t i = 0; i < frames; ++i) {
        const double u = double(i) / double(frames);
        // The blade's pitch rises as it speeds up and falls as it passes.
        const double centre = 500.0 + 2000.0 * std::pow(double(Swell(std::min(u / 0.9, 1.0))), 1.5);
        band.Set(Biquad::Type::BandPass, centre, 2.5, SynthBuffer::kRate);
        const float level = Swell(u);
        buffer.AddAll(SynthBuffer::FrameOf(0.02) + i, band.Process(rng.Bipolar()) * level * level);
    }
    buffer.NormalizePeak(0.6f);
    return buffer;
}

SynthBuffer Explosion() {
    SynthBuffer buffer(3.5);
    Xorshift32 rng(0xB00Au);
    AddNoiseBurst(buffer, rng, {0.0, 0.0003, 0.008, 0.6f, 0.0, 0.0});  // the initial crack
    AddThump(buffer, {0.0, 70.0, 28.0, 0.15, 0.5, 1.0f});              // the pressure wave
    // The roar: noise whose low-pass closes from bright to a distant rumble, and a brown-noise
    // rumble under it, with debris crackling early on.
    Biquad roar;
    OnePole rumble(90.0, SynthBuffer::kRate);
    OnePole debris(2500.0, SynthBuffer::kRate);
    const std::int64_t frames = buffer.Frames();
    for (std::int64_t i = 0; i < frames; ++i) {
        const double t = SynthBuffer::TimeOf(i);
        roar.Set(Biquad::Type::LowPass, 150.0 + 2850.0 * std::exp(-t / 0.4), 0.8, SynthBuffer::kRate);
        const float noise = rng.Bipolar();
        float x = 0.9f * roar.Process(noise) * AttackDecay(t, 0.01, 0.7);
        x += 4.0f * rumble.Low(noise) * AttackDecay(t, 0.05, 1.1);
        const bool crackle = t < 1.2 && rng.Unit() < 0.002f;
        x += 2.0f * debris.Low(crackle ? rng.Bipolar() * float(std::exp(-t / 0.5)) : 0.0f);
        buffer.AddAll(i, x);
    }
    buffer.NormalizePeak(0.95f);
    buffer.FadeOutTail(0.3);
    return buffer;
}

}  // namespace uf::synth
