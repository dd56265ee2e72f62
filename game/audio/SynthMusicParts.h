#pragma once
#include <cstdint>

#include "engine/audio/SynthBuffer.h"

// The instruments the music and ambience recipes share. Notes are written with AddWrapped, so a
// tail that rings past a loop's end (the last chord's release) sounds at its start instead of
// being cut: loops repeat seamlessly. Times are seconds from the buffer's start.
namespace uf::synth {

// Two detuned band-limited saws through a low-pass, one leaning to each side: a soft pad.
void AddPadNote(SynthBuffer& music, double start, double seconds, double hz, float gain);
// A round, slightly driven sine bass, the same on both sides.
void AddBassNote(SynthBuffer& music, double start, double seconds, double hz, float gain);
// A plucked near-triangle, panned by `pan` in -1..1.
void AddArpNote(SynthBuffer& music, double start, double hz, float gain, float pan);
// Gusting wind on one channel of a stereo bed; its slow movements complete whole cycles per
// loop, so only the filters' state needs the bed's cross-fade (SynthBuffer::FoldIntoLoop).
void AddWind(SynthBuffer& bed, int channel, std::uint32_t seed, double loopSeconds);
// A low A with its fifth and octave, whole cycles per loop: wraps without any fade.
void AddDrone(SynthBuffer& bed, double loopSeconds);

}  // namespace uf::synth
