#pragma once

#include <array>

#include "engine/audio/Biquad.h"

namespace uf {

// Three band-passes in parallel, one per formant: gives a buzzy source a vowel (a groan's "uh",
// a scream's "ah", a bark's "ow").
class FormantBank {
public:
    struct Formant {
        double hz;
        double q;
        float gain;
    };

    FormantBank(const std::array<Formant, 3>& formants, double sampleRate);
    float Process(float x);

private:
    std::array<Biquad, 3> filters_;
    std::array<float, 3> gains_;
};

}  // namespace uf
