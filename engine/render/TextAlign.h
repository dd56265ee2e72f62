#pragma once

namespace uf {

// Where text sits in its rect: each line is placed horizontally on its own, the block of lines
// vertically as a whole.
enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextAlign {
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool operator==(const TextAlign&) const = default;
};

}  // namespace uf
