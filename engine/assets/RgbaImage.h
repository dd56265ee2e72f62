#pragma once
#include <cstdint>
#include <vector>

namespace uf {

// A picture with straight alpha, 8 bits a channel, rows from the top (as image files keep them).
struct RgbaImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4

    bool empty() const { return width <= 0 || height <= 0; }
};

}  // namespace uf
