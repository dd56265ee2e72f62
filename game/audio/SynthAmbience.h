#pragma once

#include "engine/audio/SynthBuffer.h"

// The places' background beds (stereo, 48 kHz, made to loop), under the music.
namespace uf::synth {

// 10 s inside a base: mains hum, the rush of the ventilation and a far-off alarm's two tones.
SynthBuffer AmbienceBase();
// 10 s in a dead forest: wind through bare trees, a few crickets and an owl far off.
SynthBuffer AmbienceForest();
// 10 s of night at a camp: crickets on both sides, a crackling fire and a light wind.
SynthBuffer AmbienceCamp();

}  // namespace uf::synth
