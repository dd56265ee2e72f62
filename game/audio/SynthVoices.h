#pragma once

#include "engine/audio/SynthBuffer.h"

// Recipes for people's voices (mono, 48 kHz, peak-normalised).
namespace uf::synth {

// 0.45 s: the player's grunt when something hurts them, a short "uh!" that falls.
SynthBuffer PlayerHurt();
// 1.6 s: a radio call: a squelch chirp, a few syllables of band-limited speech-like babble under
// hiss, and the two-tone end beep. Plays under the player's spoken captions.
SynthBuffer RadioVoice();

}  // namespace uf::synth
