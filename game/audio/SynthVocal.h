#pragma once
#include <array>
#include <functional>

#include "engine/audio/FormantBank.h"
#include "engine/audio/SynthBuffer.h"
#include "engine/base/Xorshift32.h"

// The voice the creature and people sounds are made of.
namespace uf::synth {

// A voice: a sawtooth with some breath noise, through a vowel's formants, then driven into a
// tanh for grit. `pitch` and `level` shape it over time (seconds from the voice's start).
struct Vocal {
    double start;
    double seconds;
    std::array<FormantBank::Formant, 3> vowel;
    float breath;
    float body;  // how much of the unfiltered source, low-passed, comes through: chest resonance
    float drive;
    std::function<double(double)> pitch;
    std::function<float(double)> level;
};

void AddVocal(SynthBuffer& buffer, Xorshift32& rng, const Vocal& v);

// Rises over `attack`, holds, and falls over `release` before `seconds`; smooth at both ends.
float Contour(double t, double seconds, double attack, double release);

}  // namespace uf::synth
