/*
 * Breaks text into lines, aligns them in a rect and produces a textured quad for each visible
 * glyph. Layout chooses the atlas for the font size, has BreakLines split at newlines and
 * BreakParagraph wrap each piece, then walks every line with a pen. Measure runs that same layout
 * and keeps only the size, so measured and drawn text agree. LineHeight and BreakLines need a font
 * with at least one atlas, while Layout returns an empty result without one.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/Utf8.h"

namespace uf {

namespace {

// Converts atlas units to screen pixels: text of size 24 from an atlas of size 48 is scaled by
// 0.5.
float ScaleOf(const Font::Atlas& atlas, float fontSize) { return fontSize / atlas.size; }

std::u32string_view TrimEnd(std::u32string_view s) {
    while (!s.empty() && s.back() == U' ') s.remove_suffix(1);
    return s;
}

}  // namespace

float TextLayout::Width(const Font& font, const Font::Atlas& atlas, float scale, std::u32string_view text) {
    float width = 0.0f;
    for (const char32_t c : text) width += font.Find(atlas, c).advance * scale;
    return width;
}

float TextLayout::LineHeight(const Font& font, float fontSize) {
    const Font::Atlas& atlas = font.atlases()[font.AtlasFor(fontSize)];
    // Descent is subtracted, so it counts as negative below the baseline: 38, -10 and a gap of 2
    // at scale 0.5 give 25.
    return (atlas.ascent - atlas.descent + atlas.lineGap) * ScaleOf(atlas, fontSize);
}

void TextLayout::BreakParagraph(const Font& font, std::u32string_view p, float fontSize, float maxWidth,
                                std::vector<std::u32string>& out) {
    const Font::Atlas& atlas = font.atlases()[font.AtlasFor(fontSize)];
    const float scale = ScaleOf(atlas, fontSize);
    std::size_t start = 0, lastSpace = std::u32string_view::npos;
    float width = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const float advance = font.Find(atlas, p[i]).advance * scale;
        if (p[i] == U' ') {
            lastSpace = i;  // spaces may hang past the edge: they are trimmed at a break
            width += advance;
            continue;
        }
        // The test i == start lets a line take its first letter even when that alone is too wide;
        // otherwise the loop would break there without advancing.
        if (maxWidth <= 0.0f || width + advance <= maxWidth || i == start) {
            width += advance;
            continue;
        }
        const bool atSpace = lastSpace != std::u32string_view::npos && lastSpace >= start;
        // With room for five equal letters, "ab cde" overflows at "e": the line ends at the space
        // as "ab", and the next starts at "c".
        const std::size_t end = atSpace ? lastSpace : i;
        out.emplace_back(TrimEnd(p.substr(start, end - start)));
        start = atSpace ? lastSpace + 1 : i;
        lastSpace = std::u32string_view::npos;
        // Measures again what moved to the new line, including the current letter, which the loop
        // will not visit a second time.
        width = Width(font, atlas, scale, p.substr(start, i + 1 - start));
    }
    // Runs for an empty paragraph too, so blank lines keep their place.
    out.emplace_back(TrimEnd(p.substr(start)));
}

std::vector<std::u32string> TextLayout::BreakLines(const Font& font, std::u32string_view text, float fontSize,
                                                   float maxWidth) {
    std::vector<std::u32string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t newline = text.find(U'\n', start);
        BreakParagraph(font, text.substr(start, newline == std::u32string_view::npos ? newline : newline - start),
                       fontSize, maxWidth, lines);
        // Checked after the paragraph is added, so the result has at least one line, and "a"
        // followed by a newline gives two.
        if (newline == std::u32string_view::npos) break;
        start = newline + 1;
    }
    return lines;
}

glm::vec2 TextLayout::Measure(const Font& font, std::string_view text, float fontSize, float maxWidth) {
    PaintText t;
    t.text = std::string(text);
    t.fontSize = fontSize;
    t.wrap = maxWidth > 0.0f;
    t.rect = {{0, 0}, {std::max(maxWidth, 0.0f), 0}};
    return Layout(font, t).size;
}

TextLayout::Result TextLayout::Layout(const Font& font, const PaintText& t) {
    Result r;
    // Written as a negation so that a NaN size is refused as well.
    if (font.atlases().empty() || !(t.fontSize > 0.0f)) return r;
    r.atlas = font.AtlasFor(t.fontSize);
    const Font::Atlas& atlas = font.atlases()[r.atlas];
    const float scale = ScaleOf(atlas, t.fontSize);
    const float ascent = atlas.ascent * scale, descent = atlas.descent * scale;
    const float lineHeight = LineHeight(font, t.fontSize);
    const float rectWidth = t.rect.width();
    // BreakParagraph takes a width of 0 as no wrapping, so a wrapped rect without width gets a
    // tiny one and breaks between letters.
    const std::vector<std::u32string> texts =
        BreakLines(font, DecodeUtf8(t.text), t.fontSize, t.wrap ? std::max(rectWidth, 1e-3f) : 0.0f);

    // The line gap counts only between lines: three lines of height 25 with ascent 19 and descent
    // -5 take 2 * 25 + 24 = 74.
    const float blockHeight = static_cast<float>(texts.size() - 1) * lineHeight + ascent - descent;
    float top = t.rect.max.y;
    if (t.align.vertical == VerticalAlign::Middle) top = t.rect.center().y + blockHeight * 0.5f;
    else if (t.align.vertical == VerticalAlign::Bottom) top = t.rect.min.y + blockHeight;
    r.size.y = blockHeight;

    for (std::size_t i = 0; i < texts.size(); ++i) {
        Line line{texts[i], Width(font, atlas, scale, texts[i]), {}};
        r.size.x = std::max(r.size.x, line.width);
        float x = t.rect.min.x;
        if (t.align.horizontal == HorizontalAlign::Center) x = t.rect.center().x - line.width * 0.5f;
        else if (t.align.horizontal == HorizontalAlign::Right) x = t.rect.max.x - line.width;
        // The y axis points up, so the baseline lies one ascent below the top and each further
        // line is lower.
        line.pen = {x, top - ascent - static_cast<float>(i) * lineHeight};
        glm::vec2 pen = line.pen;
        for (const char32_t c : line.text) {
            const Font::Glyph& g = font.Find(atlas, c);
            if (g.boxMax.x > g.boxMin.x && g.boxMax.y > g.boxMin.y)
                r.quads.push_back({{pen + g.boxMin * scale, pen + g.boxMax * scale}, g.uvMin, g.uvMax});
            // Advances for glyphs without a quad too, which is how spaces leave their gap.
            pen.x += g.advance * scale;
        }
        r.lines.push_back(std::move(line));
    }
    return r;
}

}  // namespace uf
