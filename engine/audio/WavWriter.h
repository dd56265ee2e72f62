#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace uf {

enum class WavSampleFormat { Pcm16, Float32 };

// Writes a WAV file as it goes: the header is written with zero sizes on Open and fixed up on
// Close, so a long recording never sits in memory. The first failure (cannot create, disk full,
// 4 GiB limit) is kept in Error() and every later call does nothing.
class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    bool Open(const std::string& path, int channels, int sampleRate, WavSampleFormat format);
    // Samples are interleaved; 16-bit output clamps to [-1, 1]. Non-finite samples are written as 0.
    bool Write(const float* interleaved, std::int64_t frames);
    // Fixes up the header and closes; true when the whole file was written.
    bool Close();

    bool IsOpen() const { return file_ != nullptr; }
    const std::string& Error() const { return error_; }
    std::int64_t FramesWritten() const { return framesWritten_; }

    // Writes a whole clip in its own channel count and rate.
    static bool WriteClip(const std::string& path, const AudioClip& clip, WavSampleFormat format,
                          std::string* error = nullptr);

private:
    bool Fail(const std::string& what);
    bool WriteBytes(const std::vector<std::uint8_t>& bytes);
    std::vector<std::uint8_t> Header() const;

    std::FILE* file_ = nullptr;
    std::string path_;
    std::string error_;
    int channels_ = 0;
    int sampleRate_ = 0;
    WavSampleFormat format_ = WavSampleFormat::Pcm16;
    std::int64_t framesWritten_ = 0;
    std::vector<std::uint8_t> scratch_;
};

}  // namespace uf
