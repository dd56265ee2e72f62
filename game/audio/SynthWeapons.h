#pragma once

#include "engine/audio/SynthBuffer.h"

// Recipes for the weapons' sounds (mono, 48 kHz, peak-normalised).
namespace uf::synth {

SynthBuffer GunshotPistol();
SynthBuffer GunshotRifle();
SynthBuffer GunshotShotgun();
SynthBuffer EmptyClick();
SynthBuffer Reload();
SynthBuffer KnifeSwing();
SynthBuffer Explosion();

}  // namespace uf::synth
