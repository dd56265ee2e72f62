#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Font.h"
#include "engine/render/PixelRect.h"
#include "engine/render/UiPaintList.h"

namespace uf {

// Lays text out in screen pixels (origin bottom-left): lines broken at "\n" and, when wrapping,
// at spaces (a word wider than the whole width is broken between letters), each line aligned in
// the rect on its own. Lines that do not fit the rect's height still show (they overflow).
class TextLayout {
public:
    struct Quad {
        PixelRect rect;
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};  // at rect.min and rect.max
    };
    struct Line {
        std::u32string text;  // without the spaces it was broken at
        float width = 0.0f;
        glm::vec2 pen{0.0f};  // where the line starts, on its baseline
    };
    struct Result {
        std::size_t atlas = 0;
        std::vector<Line> lines;
        std::vector<Quad> quads;  // the visible glyphs (spaces have none)
        glm::vec2 size{0.0f};     // the widest line, and the lines' height
    };

    static Result Layout(const Font& font, const PaintText& text);
    // The size text takes: the widest line and the height of all lines. maxWidth <= 0: no wrapping.
    static glm::vec2 Measure(const Font& font, std::string_view text, float fontSize, float maxWidth = 0.0f);
    static float LineHeight(const Font& font, float fontSize);
    static std::vector<std::u32string> BreakLines(const Font& font, std::u32string_view text, float fontSize,
                                                  float maxWidth);

private:
    static float Width(const Font& font, const Font::Atlas& atlas, float scale, std::u32string_view text);
    static void BreakParagraph(const Font& font, std::u32string_view paragraph, float fontSize, float maxWidth,
                               std::vector<std::u32string>& out);
};

}  // namespace uf
