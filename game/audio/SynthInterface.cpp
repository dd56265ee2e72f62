#include "game/audio/SynthInterface.h"

#include "engine/audio/SynthKit.h"

namespace uf::synth {

SynthBuffer UiClick() {
    SynthBuffer buffer(0.05);
    Xorshift32 rng(0x0C1Cu);
    AddThump(buffer, {0.0, 2200.0, 1800.0, 0.003, 0.005, 1.0f});
    AddNoiseBurst(buffer, rng, {0.0, 0.0001, 0.0006, 0.3f, 3000.0, 0.0});
    buffer.NormalizePeak(0.5f);
    buffer.FadeOutTail(0.005);
    return buffer;
}

SynthBuffer Purchase() {
    // A rising C major arpeggio (C6, E6, G6): bright and rewarding, over quickly.
    SynthBuffer buffer(1.3);
    AddChime(buffer, {0.00, 1046.50, 0.25, 0.8f});
    AddChime(buffer, {0.08, 1318.51, 0.25, 0.8f});
    AddChime(buffer, {0.16, 1567.98, 0.35, 1.0f});
    buffer.NormalizePeak(0.7f);
    buffer.FadeOutTail(0.05);
    return buffer;
}

}  // namespace uf::synth
