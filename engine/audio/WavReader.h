#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace uf {

// Result of reading a WAV file: a clip, or an empty clip and a one-line reason.
struct WavLoadResult {
    std::shared_ptr<const AudioClip> clip;
    std::string error;
};

// Reads RIFF/WAVE sound files: 16-bit integer PCM or 32-bit float PCM, mono or stereo (plain or
// WAVE_FORMAT_EXTENSIBLE headers). Anything else, and any damaged file, is refused with a reason;
// nothing in a file can make it read out of bounds. Non-finite float samples are read as 0 so a
// damaged file cannot poison the whole mix.
class WavReader {
public:
    // Files larger than this are refused before they are read into memory.
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{256} << 20;

    // The clip is named after the file's stem ("sounds/shot.wav" -> "shot"). Errors start with
    // the path.
    static WavLoadResult Load(const std::string& path);
    // Decodes a whole file held in memory; errors carry no path.
    static WavLoadResult Decode(std::span<const std::uint8_t> bytes, const std::string& name);
};

}  // namespace uf
