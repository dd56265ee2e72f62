#include "engine/audio/SynthClipCache.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/base/CacheFiles.h"

namespace uf {
namespace {

constexpr char kMagic[4] = {'U', 'F', 'S', 'C'};
constexpr std::uint32_t kVersion = 2;                        // 2: the checksum reads whole words
constexpr std::size_t kHeaderBytes = 4 + 4 + 8 + 4 + 4 + 8;  // magic, version, key, channels, rate, frames
constexpr std::uintmax_t kLargestFile = 64u << 20;           // about 5 minutes of stereo: refuses junk

// FNV-1a over 8-byte words in four interleaved lanes: a menu's minute of music is checked in a
// fraction of a millisecond rather than the several a byte-at-a-time hash takes.
std::uint64_t Checksum(const unsigned char* data, std::size_t size) {
    constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t lanes[4] = {14695981039346656037ull, 1ull, 2ull, 3ull};
    std::size_t i = 0;
    for (; i + 32 <= size; i += 32)
        for (std::size_t lane = 0; lane < 4; ++lane) {
            std::uint64_t word;
            std::memcpy(&word, data + i + 8 * lane, sizeof word);
            lanes[lane] = (lanes[lane] ^ word) * kPrime;
        }
    std::uint64_t h = lanes[0];
    for (std::size_t lane = 1; lane < 4; ++lane) h = (h ^ lanes[lane]) * kPrime;
    for (; i < size; ++i) h = (h ^ data[i]) * kPrime;
    return (h ^ size) * kPrime;
}

// The file's checksum: the header and the samples, as stored one after the other.
std::uint64_t Checksum(const unsigned char* header, const float* samples, std::size_t count) {
    const std::uint64_t a = Checksum(header, kHeaderBytes);
    const std::uint64_t b = Checksum(reinterpret_cast<const unsigned char*>(samples), count * sizeof(float));
    return (a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2))) * 1099511628211ull;
}

template <class T>
void Put(std::vector<unsigned char>& out, const T& value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof value);
}

template <class T>
T Take(const unsigned char*& at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    at += sizeof value;
    return value;
}

std::string Hex(std::uint64_t key) {
    static const char* digits = "0123456789abcdef";
    std::string hex(16, '0');
    for (int i = 15; i >= 0; --i, key >>= 4) hex[std::size_t(i)] = digits[key & 0xF];
    return hex;
}

}  // namespace

std::string SynthClipCache::DefaultDirectory() {
#ifdef __EMSCRIPTEN__
    return {};  // a browser page's files live in memory and go with it: a copy would only cost memory
#else
    return CacheFiles::DirectoryFor("sounds");
#endif
}

std::string SynthClipCache::PathFor(std::uint64_t key) const { return directory_ + "/" + Hex(key) + ".clip"; }

// The samples are read straight into the clip's buffer: a minute of music is a few megabytes.
std::shared_ptr<const AudioClip> SynthClipCache::Load(std::uint64_t key, const std::string& name) const {
    if (directory_.empty()) return nullptr;
    const std::string path = PathFor(key);
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kLargestFile || size < kHeaderBytes + 8) return nullptr;
    std::ifstream in(path, std::ios::binary);
    unsigned char header[kHeaderBytes];
    if (!in.read(reinterpret_cast<char*>(header), kHeaderBytes) || std::memcmp(header, kMagic, 4) != 0) return nullptr;
    const unsigned char* at = header + 4;
    const auto version = Take<std::uint32_t>(at);
    const auto storedKey = Take<std::uint64_t>(at);
    const auto channels = Take<std::uint32_t>(at);
    const auto rate = Take<std::uint32_t>(at);
    const auto frames = Take<std::uint64_t>(at);
    if (version != kVersion || storedKey != key || (channels != 1 && channels != 2) || rate == 0 || rate > 384000)
        return nullptr;
    const std::uintmax_t body = size - kHeaderBytes - 8;
    if (frames == 0 || frames > body || frames * channels * sizeof(float) != body) return nullptr;
    std::vector<float> samples(std::size_t(frames * channels));
    std::uint64_t stored = 0;
    if (!in.read(reinterpret_cast<char*>(samples.data()), std::streamsize(body)) ||
        !in.read(reinterpret_cast<char*>(&stored), sizeof stored) || stored != Checksum(header, samples.data(), samples.size()))
        return nullptr;
    return std::make_shared<const AudioClip>(name, int(channels), int(rate), std::move(samples));
}

bool SynthClipCache::Store(std::uint64_t key, const AudioClip& clip) const {
    if (directory_.empty()) return false;
    std::vector<unsigned char> bytes(kMagic, kMagic + 4);
    Put(bytes, kVersion);
    Put(bytes, key);
    Put(bytes, std::uint32_t(clip.Channels()));
    Put(bytes, std::uint32_t(clip.SampleRate()));
    Put(bytes, std::uint64_t(clip.FrameCount()));
    const auto samples = clip.Samples();
    const std::uint64_t sum = Checksum(bytes.data(), samples.data(), samples.size());
    const auto* raw = reinterpret_cast<const unsigned char*>(samples.data());
    bytes.insert(bytes.end(), raw, raw + samples.size_bytes());
    Put(bytes, sum);
    return CacheFiles::Write(PathFor(key), bytes);
}

}  // namespace uf
