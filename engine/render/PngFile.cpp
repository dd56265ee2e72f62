#include "engine/render/PngFile.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace uf {

bool PngFile::Write(const std::string& path, const Picture& image, std::string& error) {
    if (image.empty() || image.rgb.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3) {
        error = path + ": no picture to write";
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 3, image.rgb.data(), image.width * 3)) {
        error = path + ": cannot write the PNG file";
        return false;
    }
    return true;
}

std::optional<Picture> PngFile::Read(const std::string& path, std::string& error) {
    int width = 0, height = 0, channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
    if (!data) {
        error = path + ": cannot read the PNG file (" + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    Picture image{width, height, std::vector<std::uint8_t>(data, data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)};
    stbi_image_free(data);
    return image;
}

}  // namespace uf
