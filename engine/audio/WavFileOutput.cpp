/*
 * Turns elapsed time into frames, then mixes and writes them in blocks, or only advances the mixer
 * when the file can't take them.
 */
#include "engine/audio/WavFileOutput.h"

#include <algorithm>

namespace uf {

namespace {
constexpr std::int64_t kBlockFrames = 4096;  // bounds the buffer for long frames
}

bool WavFileOutput::Open(const std::string& path, WavSampleFormat format) {
    return writer_.Open(path, 2, mixer_.OutputRate(), format);
}

void WavFileOutput::Update(double realSeconds) {
    std::int64_t frames = clock_.Take(realSeconds);
    if (!writer_.IsOpen() || !writer_.Error().empty()) {
        mixer_.Advance(frames);
        return;
    }
    // Two floats per stereo frame; 10000 frames go out as 4096, 4096 and 1808.
    buffer_.resize(2 * kBlockFrames);
    while (frames > 0) {
        const std::int64_t block = std::min(frames, kBlockFrames);
        mixer_.Mix(buffer_.data(), int(block));
        writer_.Write(buffer_.data(), block);
        frames -= block;
    }
}

}  // namespace uf
