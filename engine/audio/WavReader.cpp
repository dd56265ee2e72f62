/*
 * Turns the bytes of a WAV file into a clip of float samples, or into a result with no clip and a
 * reason. Load reads the file and hands it to Decode, which walks the chunks, checks the format
 * and converts the samples last. The byte helpers don't check bounds, so each caller has to
 * establish the length first.
 */
#include "engine/audio/WavReader.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

namespace uf {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Builds the value from its bytes, low byte first, so the result is the same on any host.
std::uint16_t ReadU16(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint16_t(b[at] | (b[at + 1] << 8));
}

// Each byte is widened before its shift, since a high byte of 0x80 or more moved up 24 bits
// doesn't fit a signed int.
std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8) | (std::uint32_t(b[at + 2]) << 16) |
           (std::uint32_t(b[at + 3]) << 24);
}

bool HasTag(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

struct WavFormat {
    std::uint16_t tag = 0;
    int channels = 0;
    std::uint32_t sampleRate = 0;
    int blockAlign = 0;
    int bits = 0;
};

WavLoadResult Fail(std::string reason) { return {nullptr, std::move(reason)}; }

// Parses a 'fmt ' chunk body; returns an error text, or nothing when it is usable.
std::optional<std::string> ParseFormat(std::span<const std::uint8_t> body, WavFormat& fmt) {
    // The fields read below end at byte 15; bytes 8 to 11, the byte rate, are skipped.
    if (body.size() < 16) return "format chunk is too short";
    fmt.tag = ReadU16(body, 0);
    fmt.channels = ReadU16(body, 2);
    fmt.sampleRate = ReadU32(body, 4);
    fmt.blockAlign = ReadU16(body, 12);
    fmt.bits = ReadU16(body, 14);
    if (fmt.tag == kFormatExtensible) {
        // The real format code is the first two bytes of the sub-format GUID.
        if (body.size() < 40) return "extensible format chunk is too short";
        fmt.tag = ReadU16(body, 24);
    }
    if (fmt.channels != 1 && fmt.channels != 2) {
        return "unsupported channel count " + std::to_string(fmt.channels) + " (mono or stereo only)";
    }
    // The upper limit also keeps the later conversion to int in range.
    if (fmt.sampleRate < 1 || fmt.sampleRate > 384000) {
        return "unsupported sample rate " + std::to_string(fmt.sampleRate);
    }
    const bool pcm16 = fmt.tag == kFormatPcm && fmt.bits == 16;
    const bool float32 = fmt.tag == kFormatFloat && fmt.bits == 32;
    if (!pcm16 && !float32) {
        return "unsupported sample format (code " + std::to_string(fmt.tag) + ", " + std::to_string(fmt.bits) +
               " bits); only 16-bit PCM and 32-bit float are read";
    }
    // 16-bit stereo must give 2 * 16 / 8 = 4. Passing this test also proves blockAlign isn't zero,
    // which the divisions in DecodeSamples and Decode rely on.
    if (fmt.blockAlign != fmt.channels * fmt.bits / 8) return "inconsistent block size";
    return std::nullopt;
}

// Expects a format ParseFormat has accepted. Ten bytes of 16-bit stereo hold 10 / 4 = 2 whole
// frames, so 4 samples come out.
std::vector<float> DecodeSamples(std::span<const std::uint8_t> data, const WavFormat& fmt) {
    const std::size_t bytesPerSample = std::size_t(fmt.bits / 8);
    // A trailing partial frame is dropped.
    const std::size_t count = data.size() / std::size_t(fmt.blockAlign) * std::size_t(fmt.channels);
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = i * bytesPerSample;
        if (fmt.tag == kFormatPcm) {
            // The cast to a signed type brings back negative values: 0x8000 becomes -32768 and
            // then -1.0, while 32767 ends just below 1.0.
            samples[i] = float(std::int16_t(ReadU16(data, at))) / 32768.0f;
        } else {
            const std::uint32_t bits = ReadU32(data, at);
            float value;
            std::memcpy(&value, &bits, sizeof value);
            // NaN and infinity become silence, as one such sample would spread through any sum it
            // enters.
            samples[i] = std::isfinite(value) ? value : 0.0f;
        }
    }
    return samples;
}

}  // namespace

WavLoadResult WavReader::Decode(std::span<const std::uint8_t> bytes, const std::string& name) {
    if (bytes.size() < 12 || !HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE")) {
        return Fail("not a WAV file (no RIFF/WAVE header)");
    }
    std::optional<WavFormat> format;
    // Only a view is kept, and decoding waits until the walk is over, so the data chunk may come
    // before the format. An empty data chunk still counts as found.
    std::optional<std::span<const std::uint8_t>> data;
    // The RIFF size field is often wrong in the wild, so chunks are walked up to the real end.
    std::size_t at = 12;
    // A chunk header takes 8 bytes; a shorter remainder at the end is ignored.
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = ReadU32(bytes, at + 4);
        const std::size_t bodyAt = at + 8;
        // Compared with the bytes left, which can't go negative here, rather than adding size to
        // bodyAt, which could overflow where std::size_t is 32 bits.
        if (size > bytes.size() - bodyAt) {
            return Fail("chunk '" + std::string(reinterpret_cast<const char*>(bytes.data() + at), 4) +
                        "' runs past the end of the file");
        }
        const auto body = bytes.subspan(bodyAt, size);
        // The first chunk of each kind counts; repeats are passed over like unknown chunks.
        if (HasTag(bytes, at, "fmt ") && !format) {
            WavFormat parsed;
            if (auto error = ParseFormat(body, parsed)) return Fail(*error);
            format = parsed;
        } else if (HasTag(bytes, at, "data") && !data) {
            data = body;
        }
        // A body of 5 bytes moves on by 6. If the last pad byte is absent, at ends one past the
        // size and the loop stops.
        at = bodyAt + size + (size & 1u);  // chunks are padded to even sizes
    }
    if (!format) return Fail("no format chunk");
    if (!data) return Fail("no data chunk");
    // Checked before decoding, so an overlong sound costs no sample buffer.
    if (data->size() / std::size_t(format->blockAlign) > std::size_t(AudioClip::kMaxFrames)) {
        return Fail("too long");
    }
    auto clip = std::make_shared<const AudioClip>(name, format->channels, int(format->sampleRate),
                                                  DecodeSamples(*data, *format));
    return {std::move(clip), {}};
}

WavLoadResult WavReader::Load(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return Fail(path + ": cannot read: " + ec.message());
    // Tested before the buffer is allocated, so a huge file is refused without taking memory for
    // it.
    if (size > kMaxFileBytes) return Fail(path + ": file too large for a sound");
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(size);
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size))) {
        return Fail(path + ": cannot read the file");
    }
    // The clip is named after the file without folder or extension: sounds/shot.wav becomes shot.
    WavLoadResult result = Decode(bytes, std::filesystem::path(path).stem().string());
    // Decode doesn't know the path, so it is put in front of the reason here.
    if (!result.clip) result.error = path + ": " + result.error;
    return result;
}

}  // namespace uf
