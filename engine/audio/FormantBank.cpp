/*
 * Feeds the same input to each band-pass and adds up the outputs, weighted by gain. The filters
 * keep state, so one bank should serve one continuous signal.
 */
#include "engine/audio/FormantBank.h"

namespace uf {

FormantBank::FormantBank(const std::array<Formant, 3>& formants, double sampleRate) {
    for (std::size_t i = 0; i < formants.size(); ++i) {
        filters_[i].Set(Biquad::Type::BandPass, formants[i].hz, formants[i].q, sampleRate);
        gains_[i] = formants[i].gain;
    }
}

float FormantBank::Process(float x) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < filters_.size(); ++i) sum += gains_[i] * filters_[i].Process(x);
    return sum;
}

}  // namespace uf
