#include "game/audio/SynthMusic.h"

#include <array>
#include <cmath>

#include "engine/audio/SynthKit.h"
#include "game/audio/SynthMusicParts.h"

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
