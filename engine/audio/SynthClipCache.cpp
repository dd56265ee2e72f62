#include "engine/audio/SynthClipCache.h"

#include <cstring>
#include <vector>

#include "engine/base/CacheFiles.h"

namespace uf {
namespace {

constexpr char kMagic[4] = {'U', 'F', 'S', 'C'};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kHeaderBytes = 4 + 4 + 8 + 4 + 4 + 8;  // magic, version, key, channels, rate, frames
constexpr std::uintmax_t kLargestFile = 64u << 20;            // about 5 minutes of stereo: refuses junk

std::uint64_t Checksum(const unsigned char* data, std::size_t size) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
    return h;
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

std::shared_ptr<const AudioClip> SynthClipCache::Load(std::uint64_t key, const std::string& name) const {
    if (directory_.empty()) return nullptr;
    std::vector<unsigned char> bytes;
    if (!CacheFiles::Read(PathFor(key), kLargestFile, bytes) || bytes.size() < kHeaderBytes + 8) return nullptr;
    const std::size_t body = bytes.size() - 8;
    std::uint64_t stored;
    std::memcpy(&stored, bytes.data() + body, sizeof stored);
    if (stored != Checksum(bytes.data(), body) || std::memcmp(bytes.data(), kMagic, 4) != 0) return nullptr;
    const unsigned char* at = bytes.data() + 4;
    const auto version = Take<std::uint32_t>(at);
    const auto storedKey = Take<std::uint64_t>(at);
    const auto channels = Take<std::uint32_t>(at);
    const auto rate = Take<std::uint32_t>(at);
    const auto frames = Take<std::uint64_t>(at);
    if (version != kVersion || storedKey != key || (channels != 1 && channels != 2) || rate == 0 || rate > 384000)
        return nullptr;
    if (frames == 0 || frames > body || frames * channels * sizeof(float) != body - kHeaderBytes) return nullptr;
    std::vector<float> samples(std::size_t(frames * channels));
    std::memcpy(samples.data(), at, samples.size() * sizeof(float));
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
    const auto* raw = reinterpret_cast<const unsigned char*>(samples.data());
    bytes.insert(bytes.end(), raw, raw + samples.size_bytes());
    Put(bytes, Checksum(bytes.data(), bytes.size()));
    return CacheFiles::Write(PathFor(key), bytes);
}

}  // namespace uf
