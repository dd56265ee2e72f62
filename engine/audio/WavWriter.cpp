/*
 * Streams interleaved float samples to disk as a RIFF/WAVE file. Open writes a header for zero
 * frames, each Write converts one block in scratch_ and appends it, and Close seeks back to write
 * the header again with the final frame count. The header's length depends only on the sample
 * format, so the second copy covers the first exactly and touches no samples. The first failure
 * stays in error_; from then on Write refuses and Close only closes the file.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace uf {
namespace {

// Pushes the low byte first, the order RIFF requires, whatever the host's own order: 0x1234
// becomes 34 12. Bits above the low 16 are dropped.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFFu);
    PutU16(out, v >> 16);
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(tag[i]));
}

int BytesPerSample(WavSampleFormat format) { return format == WavSampleFormat::Pcm16 ? 2 : 4; }

// Holding back 64 bytes leaves room for what the RIFF size counts besides samples, at most 4 + 26
// + 12 + 8 = 50 in a float file, so the 32-bit sum in Header() cannot wrap.
constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFull - 64;  // the RIFF size field is 32 bits

}  // namespace

WavWriter::~WavWriter() { Close(); }

bool WavWriter::Open(const std::string& path, int channels, int sampleRate, WavSampleFormat format) {
    // Finishes a file that is still open before its path, format and frame count are overwritten,
    // since Close needs them to rebuild that file's header.
    Close();
    error_.clear();
    path_ = path;
    channels_ = channels;
    sampleRate_ = sampleRate;
    format_ = format;
    framesWritten_ = 0;
    if ((channels != 1 && channels != 2) || sampleRate < 1) {
        error_ = path + ": bad channel count or sample rate";
        return false;
    }
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error_ = path + ": cannot write: " + std::strerror(errno);
        return false;
    }
    return WriteBytes(Header());
}

std::vector<std::uint8_t> WavWriter::Header() const {
    const bool isFloat = format_ == WavSampleFormat::Float32;
    const std::uint32_t blockAlign = std::uint32_t(channels_ * BytesPerSample(format_));
    const std::uint32_t dataBytes = std::uint32_t(std::uint64_t(framesWritten_) * blockAlign);
    // Float files carry the extension size field and a 'fact' chunk, as the format asks of
    // non-PCM data.
    const std::uint32_t fmtSize = isFloat ? 18 : 16;
    const std::uint32_t factSize = isFloat ? 12 : 0;
    std::vector<std::uint8_t> h;
    PutTag(h, "RIFF");
    // The RIFF size leaves out its own tag and size field. For 1000 stereo 16-bit frames,
    // dataBytes is 4000 and this is 4 + 24 + 0 + 8 + 4000 = 4036, in a file of 4044 bytes.
    PutU32(h, 4 + (8 + fmtSize) + factSize + 8 + dataBytes);
    PutTag(h, "WAVE");
    PutTag(h, "fmt ");
    PutU32(h, fmtSize);
    // Format tag 3 is IEEE float, 1 is integer PCM.
    PutU16(h, isFloat ? 3 : 1);
    PutU16(h, std::uint32_t(channels_));
    PutU32(h, std::uint32_t(sampleRate_));
    PutU32(h, std::uint32_t(sampleRate_) * blockAlign);
    PutU16(h, blockAlign);
    PutU16(h, std::uint32_t(BytesPerSample(format_) * 8));
    if (isFloat) {
        PutU16(h, 0);
        PutTag(h, "fact");
        PutU32(h, 4);
        PutU32(h, std::uint32_t(framesWritten_));
    }
    PutTag(h, "data");
    PutU32(h, dataBytes);
    return h;
}

bool WavWriter::Write(const float* interleaved, std::int64_t frames) {
    if (!file_ || !error_.empty()) return false;
    if (frames <= 0) return true;
    const std::uint64_t blockAlign = std::uint64_t(channels_ * BytesPerSample(format_));
    // Tested in 64 bits on the total including this block, before any of it is converted or
    // written.
    if ((std::uint64_t(framesWritten_) + std::uint64_t(frames)) * blockAlign > kMaxDataBytes) {
        return Fail("WAV size limit (4 GiB) reached");
    }
    const std::size_t count = std::size_t(frames) * std::size_t(channels_);
    scratch_.clear();
    scratch_.reserve(count * std::size_t(BytesPerSample(format_)));
    for (std::size_t i = 0; i < count; ++i) {
        const float x = std::isfinite(interleaved[i]) ? interleaved[i] : 0.0f;
        if (format_ == WavSampleFormat::Pcm16) {
            // Full scale is 32768, so -1 maps to -32768 and 0.5 to 16384, but 1.0 gives 32768, one
            // past the 16-bit range; the second clamp brings it down to 32767.
            const long v = std::lround(std::clamp(x, -1.0f, 1.0f) * 32768.0f);
            PutU16(scratch_, std::uint32_t(std::uint16_t(std::int16_t(std::clamp(v, -32768L, 32767L)))));
        } else {
            std::uint32_t bits;
            // Copies the float's bit pattern unchanged; values beyond [-1, 1] are kept in this
            // format.
            std::memcpy(&bits, &x, sizeof bits);
            PutU32(scratch_, bits);
        }
    }
    if (!WriteBytes(scratch_)) return false;
    // Counted only once the whole block has been accepted, because Header() derives its sizes from
    // this number.
    framesWritten_ += frames;
    return true;
}

bool WavWriter::Close() {
    if (!file_) return error_.empty();
    if (error_.empty()) {
        if (std::fseek(file_, 0, SEEK_SET) != 0) {
            Fail("cannot rewind to fix the header");
        } else {
            WriteBytes(Header());
        }
    }
    // Buffered bytes may reach the disk only here, so a full disk can first show up in fclose and
    // its result has to count. An earlier error is kept in preference.
    if (std::fclose(file_) != 0 && error_.empty()) {
        error_ = path_ + ": cannot write: " + std::strerror(errno);
    }
    file_ = nullptr;
    return error_.empty();
}

bool WavWriter::Fail(const std::string& what) {
    if (error_.empty()) error_ = path_ + ": " + what;
    return false;
}

bool WavWriter::WriteBytes(const std::vector<std::uint8_t>& bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        return Fail(std::string("cannot write: ") + std::strerror(errno));
    }
    return true;
}

bool WavWriter::WriteClip(const std::string& path, const AudioClip& clip, WavSampleFormat format, std::string* error) {
    WavWriter writer;
    // The chain stops at the first failure. If Close was not reached, the writer's destructor
    // closes the file after the error has been copied out.
    const bool ok = writer.Open(path, clip.Channels(), clip.SampleRate(), format) &&
                    writer.Write(clip.Samples().data(), clip.FrameCount()) && writer.Close();
    if (!ok && error) *error = writer.Error();
    return ok;
}

}  // namespace uf
