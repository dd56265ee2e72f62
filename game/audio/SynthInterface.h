#pragma once

#include "engine/audio/SynthBuffer.h"

// Recipes for the menus' sounds (mono, 48 kHz, peak-normalised).
namespace uf::synth {

SynthBuffer UiClick();
SynthBuffer Purchase();

}  // namespace uf::synth
