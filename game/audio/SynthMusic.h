#pragma once

#include "engine/audio/SynthBuffer.h"

// Recipes for the looping beds (stereo, 48 kHz): each ends where it begins, so a looping voice
// plays them without a seam.
namespace uf::synth {

// 12 s in A minor at 80 bpm: Am | F | Dm | E, with a bass line, a soft pad and a quiet arpeggio.
SynthBuffer MusicMenu();
// 10 s of gusting wind over a low drone.
SynthBuffer AmbienceLevel();

}  // namespace uf::synth
