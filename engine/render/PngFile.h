#pragma once
#include <optional>
#include <string>

#include "engine/render/Picture.h"

namespace uf {

// PNG files for screenshots (stb_image_write) and for reading them back (stb_image).
class PngFile {
public:
    static bool Write(const std::string& path, const Picture& image, std::string& error);
    static std::optional<Picture> Read(const std::string& path, std::string& error);
};

}  // namespace uf
