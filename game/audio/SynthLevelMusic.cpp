/*
 * Renders each level's looping track from one table of settings. Play turns the tempo into bar
 * lengths, then for each bar writes pad, bass and arpeggio into the stereo buffer and drums into a
 * separate mono one, which is finally mixed into both sides with its overhang wrapped to the
 * start. The public functions differ only in the Groove they pass. Groove is filled by position,
 * so inserting or moving a field means changing every track.
 */
#include "game/audio/SynthLevelMusic.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/audio/SynthKit.h"
#include "game/audio/SynthMusicParts.h"

namespace uf::synth {
namespace {

// Root may be negative: {-4, 4} in a key of 73.42 Hz is a major chord on about 58.27 Hz.
struct Chord {
    int root;   // semitones from the key
    int third;  // 3 minor, 4 major
};

// What makes one track differ from another. Drum patterns are 16 steps a bar, bit k = step k.
struct Groove {
    double bpm;
    int bars;
    double keyHz;                 // the bass's key note
    std::array<Chord, 4> chords;  // one a bar, repeated
    std::uint16_t kicks;
    std::uint16_t snares;
    std::uint16_t hats;
    // Values other than -1 index a three-note triad, so they must stay within 0 to 2.
    std::array<int, 8> arp;  // chord tone per eighth (0 root, 1 third, 2 fifth), -1 rests
    float padGain;
    float arpGain;
    float drumGain;
    std::uint32_t seed;
};

double Semitones(double hz, int steps) { return hz * std::pow(2.0, steps / 12.0); }

// The fifth is fixed at 7 semitones. For 73.42 Hz, chord {0, 3} and octave 2 this gives about
// 293.7, 349.2 and 440 Hz.
std::array<double, 3> Triad(const Groove& g, const Chord& c, int octave) {
    const double root = Semitones(g.keyHz, c.root + 12 * octave);
    return {root, Semitones(root, c.third), Semitones(root, 7)};
}

void AddDrums(SynthBuffer& drums, Xorshift32& rng, const Groove& g, double barStart, double step) {
    for (int k = 0; k < 16; ++k) {
        const double at = barStart + k * step;
        // Patterns read from right to left: the last binary digit is the bar's first step.
        // 0b0001'0000'0001'0000 hits steps 4 and 12, which are beats 2 and 4.
        const std::uint16_t bit = std::uint16_t(1u << k);
        if (g.kicks & bit) AddThump(drums, {at, 120.0, 40.0, 0.03, 0.13, 0.9f * g.drumGain});
        if (g.snares & bit) {
            AddNoiseBurst(drums, rng, {at, 0.001, 0.07, 0.35f * g.drumGain, 1500.0, 9000.0});
            AddThump(drums, {at, 220.0, 160.0, 0.02, 0.05, 0.25f * g.drumGain});
        }
        if (g.hats & bit) AddNoiseBurst(drums, rng, {at, 0.0005, 0.012, 0.12f * g.drumGain, 7000.0, 0.0});
    }
}

void AddGrooveBar(SynthBuffer& music, const Groove& g, const Chord& chord, double start, double bar) {
    const double beat = bar / 4.0;
    for (double hz : Triad(g, chord, 2)) AddPadNote(music, start, bar, hz, g.padGain);
    const double bass = Semitones(g.keyHz, chord.root);
    AddBassNote(music, start, 1.5 * beat, bass, 0.24f);
    AddBassNote(music, start + 2.5 * beat, 0.4 * beat, bass, 0.18f);
    // The last bass note moves up to the fifth, leading into the next bar.
    AddBassNote(music, start + 3 * beat, 0.9 * beat, Semitones(bass, 7), 0.2f);
    // One octave above the pad's triad, which keeps the arpeggio clear of it.
    const std::array<double, 3> tones = Triad(g, chord, 3);
    for (std::size_t k = 0; k < g.arp.size(); ++k) {
        if (g.arp[k] < 0) continue;
        AddArpNote(music, start + double(k) * beat / 2, tones[std::size_t(g.arp[k])], g.arpGain,
                   k % 2 == 0 ? -0.35f : 0.35f);
    }
}

SynthBuffer Play(const Groove& g) {
    // Four beats a bar: 84 bpm gives about 2.857 s, so four bars last about 11.43 s.
    const double bar = 4.0 * 60.0 / g.bpm;
    const double seconds = bar * g.bars;
    SynthBuffer music(seconds, 2);
    // The drums ring past the loop's end: they are made longer and the overhang goes round to
    // the start, like the notes'.
    SynthBuffer drums(seconds + 1.0);
    Xorshift32 rng(g.seed);
    for (int b = 0; b < g.bars; ++b) {
        const double start = b * bar;
        // Chords repeat when there are more bars than chords: six bars play 0, 1, 2, 3, 0, 1.
        AddGrooveBar(music, g, g.chords[std::size_t(b) % g.chords.size()], start, bar);
        AddDrums(drums, rng, g, start, bar / 16.0);
    }
    for (std::int64_t i = 0; i < drums.Frames(); ++i) {
        // Frames beyond the music's length land at its beginning, on top of the first bar.
        music.AddWrapped(0, i, drums.Get(0, i));
        music.AddWrapped(1, i, drums.Get(0, i));
    }
    music.NormalizePeak(0.35f);  // under the fight: the enemies must stay easy to hear
    return music;
}

}  // namespace

// Kicks fall in pairs on steps 0, 2, 8 and 10; a zero pattern leaves the snare out.
SynthBuffer MusicStreets() {
    return Play({84.0,
                 4,
                 73.42,
                 {{{0, 3}, {-4, 4}, {5, 3}, {7, 4}}},
                 0b0000'0101'0000'0101,
                 0,
                 0b0001'0000'0001'0000,
                 {0, -1, 2, -1, 1, -1, 2, -1},
                 0.12f,
                 0.04f,
                 0.8f,
                 0x5747u});
}

// Only one kick, on step 0, and one hat, on step 8, in each bar.
SynthBuffer MusicForest() {
    return Play({72.0,
                 4,
                 61.74,
                 {{{0, 3}, {-5, 4}, {-2, 4}, {-7, 3}}},
                 0b0000'0000'0000'0001,
                 0,
                 0b0000'0001'0000'0000,
                 {0, -1, -1, 1, -1, 2, -1, -1},
                 0.13f,
                 0.05f,
                 0.6f,
                 0xF0E5u});
}

// Kicks mark the four beats and hats the off-beats between them. Six bars end on the chord a
// semitone above the key, which falls back to the key chord at the loop point.
SynthBuffer MusicArea51() {
    return Play({112.0,
                 6,
                 82.41,
                 {{{0, 3}, {1, 4}, {0, 3}, {-2, 4}}},
                 0b0001'0001'0001'0001,
                 0b0001'0000'0001'0000,
                 0b0100'0100'0100'0100,
                 {0, 2, 1, 2, 0, 2, 1, 2},
                 0.09f,
                 0.06f,
                 0.9f,
                 0xA551u});
}

// The snare plays ten of the sixteen steps, with kicks on steps 0 and 8 and no hats.
SynthBuffer MusicCamp() {
    return Play({96.0,
                 4,
                 65.41,
                 {{{0, 3}, {-4, 4}, {3, 4}, {7, 4}}},
                 0b0000'0001'0000'0001,
                 0b0101'1101'0101'1101,
                 0,
                 {0, -1, -1, 2, 1, -1, -1, 2},
                 0.13f,
                 0.04f,
                 0.7f,
                 0xCA3Bu});
}

// The extra kick on step 14 pushes into the next bar.
SynthBuffer MusicCheckpoint() {
    return Play({120.0,
                 6,
                 55.0,
                 {{{0, 3}, {-2, 4}, {-4, 4}, {-5, 4}}},
                 0b0101'0001'0001'0001,
                 0b0001'0000'0001'0000,
                 0b0101'0101'0101'0101,
                 {0, 1, 2, 1, 0, 1, 2, 1},
                 0.1f,
                 0.05f,
                 1.0f,
                 0xC4E7u});
}

// Eight bars run through the four chords twice, with a hat on every step.
SynthBuffer MusicBonus() {
    return Play({128.0,
                 8,
                 49.0,
                 {{{0, 4}, {-2, 4}, {5, 4}, {0, 4}}},
                 0b0001'0001'0001'0001,
                 0b0001'0000'0001'0000,
                 0b1111'1111'1111'1111,
                 {0, 1, 2, 1, 2, 1, 0, 2},
                 0.1f,
                 0.07f,
                 0.9f,
                 0xB0B5u});
}

}  // namespace uf::synth
