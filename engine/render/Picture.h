#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace uf {

// An RGB picture, 8 bits a channel, rows from the top (as image files keep them).
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3

    bool empty() const { return width <= 0 || height <= 0; }
    // x from the left, y from the top; black outside the picture.
    glm::ivec3 At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return glm::ivec3(0);
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

}  // namespace uf
