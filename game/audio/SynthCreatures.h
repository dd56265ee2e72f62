#pragma once

#include "engine/audio/SynthBuffer.h"

// Recipes for the sounds of zombies, dogs and bodies (mono, 48 kHz, peak-normalised).
namespace uf::synth {

SynthBuffer ZombieGroan();
SynthBuffer ZombieScream();
SynthBuffer DogBark();
SynthBuffer Bite();
SynthBuffer Footstep();

}  // namespace uf::synth
