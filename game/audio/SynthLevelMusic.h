#pragma once

#include "engine/audio/SynthBuffer.h"

// The levels' music (stereo, 48 kHz, made to loop): one track per place, each in its own key,
// tempo and groove, all built from the same band (pad, bass, arpeggio, drums).
namespace uf::synth {

// 11.4 s, D minor, 84 bpm: a heartbeat kick under a dark pad (the city streets).
SynthBuffer MusicStreets();
// 13.3 s, B minor, 72 bpm: a slow, sparse lament with a distant low drum (the dead forest).
SynthBuffer MusicForest();
// 12.9 s, E phrygian, 112 bpm: a machine pulse and a fast cold arpeggio (the Area51 base).
SynthBuffer MusicArea51();
// 10 s, C minor, 96 bpm: a marching snare under low brass-like chords (the soldiers' camp).
SynthBuffer MusicCamp();
// 12 s, A minor, 120 bpm: a driving beat for the fight from checkpoint to checkpoint.
SynthBuffer MusicCheckpoint();
// 15 s, G mixolydian, 128 bpm: bright and quick for the bonus level.
SynthBuffer MusicBonus();

}  // namespace uf::synth
