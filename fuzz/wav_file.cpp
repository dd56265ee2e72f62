// Fuzz target: a WAV sound file held in memory.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/audio/WavReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const uf::WavLoadResult result = uf::WavReader::Decode(std::span<const std::uint8_t>(data, size), "fuzz.wav");
    if (!result.clip && result.error.empty()) std::abort();  // a refusal always says why
    return 0;
}
