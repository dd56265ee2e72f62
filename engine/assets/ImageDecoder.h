#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/assets/RgbaImage.h"

namespace uf {

// PNG (and the other formats stb_image knows) into RGBA, with the limits a phone can afford.
// A truncated or damaged file, a wrong magic number or an absurd size is refused with `error`
// set to the reason; nothing is decoded past the header when the size is refused.
class ImageDecoder {
public:
    static constexpr int kMaxSide = 4096;
    static constexpr std::size_t kMaxFileBytes = 32u << 20;

    static std::optional<RgbaImage> Decode(const std::uint8_t* bytes, std::size_t size, std::string& error);
    // Reads and decodes a file; errors name the file.
    static std::optional<RgbaImage> Load(const std::string& path, std::string& error);
};

}  // namespace uf
