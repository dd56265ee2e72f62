/*
 * Turns PNG bytes, from memory or a file, into RGBA pixels. Load reads the file and passes it to
 * Decode, which goes from cheap checks to costly ones: byte count, signature, header, side
 * lengths, and only then the pixels. Failures come back as an empty optional with the reason in
 * `error`.
 */
#include "engine/assets/ImageDecoder.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

// Our own static copy, PNG only: the decoder's failures stay in this file.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
// Higher than kMaxSide, so that a picture of, say, 5000 pixels a side gets through the header read
// and is refused below with its size in the message.
#define STBI_MAX_DIMENSIONS 16384
#include <stb_image.h>

namespace uf {

namespace {

constexpr std::uint8_t kPngMagic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

}  // namespace

std::optional<RgbaImage> ImageDecoder::Decode(const std::uint8_t* bytes, std::size_t size, std::string& error) {
    if (!bytes || size < sizeof(kPngMagic) || size > kMaxFileBytes) {
        error = size > kMaxFileBytes ? "the picture is larger than 32 MiB" : "the picture is truncated";
        return std::nullopt;
    }
    if (std::memcmp(bytes, kPngMagic, sizeof(kPngMagic)) != 0) {
        error = "not a PNG picture (wrong magic number)";
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    // The size check above keeps this within an int.
    const int length = static_cast<int>(size);
    if (!stbi_info_from_memory(bytes, length, &w, &h, &channels)) {
        error = std::string("the picture's header is damaged (") + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    // Must come before the pixels are decoded: it caps the result at 4096 x 4096 x 4 bytes, 64
    // MiB, however small the file is.
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        error = "the picture is " + std::to_string(w) + " x " + std::to_string(h) + " pixels; at most " +
                std::to_string(kMaxSide) + " a side is drawn";
        return std::nullopt;
    }
    // The 4 asks for RGBA whatever the file holds; `channels` still reports the file's own count
    // and isn't used.
    std::uint8_t* pixels = stbi_load_from_memory(bytes, length, &w, &h, &channels, 4);
    if (!pixels) {
        error = std::string("the picture is damaged (") + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    RgbaImage image;
    image.width = w;
    image.height = h;
    // The factors are widened before multiplying, and the copy lets the decoder's buffer be freed
    // at once.
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(pixels);
    return image;
}

std::optional<RgbaImage> ImageDecoder::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    in.seekg(0);
    // Checked before the buffer is allocated, so a huge file costs no memory.
    if (length < 0 || static_cast<std::size_t>(length) > kMaxFileBytes) {
        error = path + ": the picture is larger than 32 MiB";
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    in.read(reinterpret_cast<char*>(bytes.data()), length);
    std::string reason;
    auto image = Decode(bytes.data(), bytes.size(), reason);
    if (!image) error = path + ": " + reason;
    return image;
}

}  // namespace uf
