#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "engine/render/Picture.h"

namespace uf {

// PNG files for screenshots (stb_image_write) and for reading them back (stb_image).
class PngFile {
public:
    static bool Write(const std::string& path, const Picture& image, std::string& error);
    // Files and pictures larger than these are refused unread: far beyond any texture.
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
    static constexpr long long kMaxPixels = 8192LL * 8192LL;
    static std::optional<Picture> Read(const std::string& path, std::string& error);
};

}  // namespace uf
