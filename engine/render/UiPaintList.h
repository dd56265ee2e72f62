#pragma once
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/render/PixelRect.h"
#include "engine/render/TextAlign.h"

namespace uf {

// How much of a quad is drawn. Whole: all of it. Horizontal / Vertical keep `amount` of its
// width / height from the origin edge (0 = left / bottom, 1 = right / top). The radial fills
// sweep `amount` of an angle, clockwise or not, about a pivot:
//   Radial90: a quarter turn about a corner (0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right);
//   Radial180: a half turn about the middle of an edge (0 bottom, 1 left, 2 top, 3 right);
//   Radial360: a full turn about the centre, starting toward an edge (0 bottom, 1 right, 2 top, 3 left).
// Ellipse keeps the ellipse inscribed in the quad, its radii times `amount`.
enum class PaintFill { Whole, Horizontal, Vertical, Radial90, Radial180, Radial360, Ellipse };

struct PaintQuad {
    PixelRect rect;
    glm::vec4 color{1.0f};
    PaintFill fill = PaintFill::Whole;
    float amount = 1.0f;
    int origin = 0;
    bool clockwise = true;
    int picture = -1;  // the picture library's id of a sprite drawn over the rect (tinted by `color`); -1: plain
};

struct PaintText {
    PixelRect rect;
    std::string text;        // UTF-8; "\n" breaks lines
    float fontSize = 14.0f;  // the em size in pixels
    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
    TextAlign align;
    bool wrap = true;  // break lines at spaces (and inside words longer than the rect) to fit its width
};

// What the user interface draws this frame, in order, back to front. Filled by the UI's draw
// source (see RenderSystem::SetUiSource), drawn over the scene.
class UiPaintList {
public:
    struct Item {
        enum class Kind { Quad, Text } kind;
        std::size_t index;  // into quads() or texts()
    };

    void Clear() {
        items_.clear();
        quads_.clear();
        texts_.clear();
    }
    void Add(const PaintQuad& quad) {
        items_.push_back({Item::Kind::Quad, quads_.size()});
        quads_.push_back(quad);
    }
    void Add(PaintText text) {
        items_.push_back({Item::Kind::Text, texts_.size()});
        texts_.push_back(std::move(text));
    }

    const std::vector<Item>& items() const { return items_; }
    const std::vector<PaintQuad>& quads() const { return quads_; }
    const std::vector<PaintText>& texts() const { return texts_; }
    bool empty() const { return items_.empty(); }

private:
    std::vector<Item> items_;
    std::vector<PaintQuad> quads_;
    std::vector<PaintText> texts_;
};

}  // namespace uf
