#pragma once
#include <glm/vec2.hpp>

namespace uf {

// A rectangle on the screen in pixels, origin bottom-left (as touches are), min below max.
struct PixelRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool operator==(const PixelRect&) const = default;
};

}  // namespace uf
