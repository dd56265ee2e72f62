#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace uf {

// A TrueType font baked into glyph atlases at a few pixel sizes (Latin-1 and common punctuation),
// ready for measuring and drawing text. A font size is the em size in pixels (as UI font sizes
// are; a line of DejaVu Sans is about 1.16 em high); text of a size between two atlases is drawn
// from the larger one, scaled down.
class Font {
public:
    struct Glyph {
        glm::vec2 boxMin{0.0f}, boxMax{0.0f};  // the bitmap's box from the pen on the baseline, y up, atlas pixels
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};    // its texture coordinates at boxMin and boxMax
        float advance = 0.0f;                  // atlas pixels
    };
    struct Atlas {
        float size = 0.0f;                                    // the font size it was baked at
        float ascent = 0.0f, descent = 0.0f, lineGap = 0.0f;  // atlas pixels; descent is negative
        int width = 0, height = 0;
        std::vector<std::uint8_t> pixels;  // one byte of coverage per pixel, row 0 first
        glm::vec2 whiteUv{0.0f};           // a texel of full coverage, for drawing solid shapes
        std::vector<char32_t> codepoints;  // sorted
        std::vector<Glyph> glyphs;         // in codepoints' order
    };

    static const std::vector<float>& BakedSizes();
    // Reads and bakes a .ttf file; nullptr with `error` set when it cannot.
    static std::unique_ptr<Font> Load(const std::string& path, std::string& error);
    // DejaVu Sans from the game's assets or the system's fonts, baked once; nullptr (logged once)
    // when no copy is found.
    static const Font* Default();
    static std::string DefaultPath();  // empty when none is found

    const std::vector<Atlas>& atlases() const { return atlases_; }
    // The atlas text of this size is drawn from.
    std::size_t AtlasFor(float fontSize) const;
    // The glyph for a code point, or for '?' when the font has none.
    const Glyph& Find(const Atlas& atlas, char32_t codepoint) const;
    // A process-unique number, for caches of uploaded atlases.
    std::uint64_t id() const { return id_; }

private:
    Font() = default;
    std::vector<Atlas> atlases_;
    std::uint64_t id_ = 0;
};

}  // namespace uf
