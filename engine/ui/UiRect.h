#pragma once
#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace uf {

// An axis-aligned rectangle, min corner bottom-left. Screen rectangles are in pixels with the
// origin at the bottom-left of the screen, like touch positions.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    // Edges count as inside, so two widgets sharing an edge both claim it; the topmost wins.
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    // The same area with min below max on both axes (a negative scale or size flips a rect).
    UiRect Normalized() const { return {glm::min(min, max), glm::max(min, max)}; }
    bool operator==(const UiRect&) const = default;
};

}  // namespace uf
