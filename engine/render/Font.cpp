/*
 * Bakes a TrueType file into one coverage atlas per size and finds the atlas and glyph to draw
 * text from. Load() reads the file and calls Bake() for each of BakedSizes(); Bake() has Pack()
 * place the glyphs, then converts stb_truetype's results to boxes with y up and matching texture
 * coordinates. Codepoints and glyphs are parallel arrays in ascending order, which Find() relies
 * on for its binary search.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Debug.h"

#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace uf {

namespace {

// An empty pixel between glyphs, so that filtered sampling at one's edge does not pick up its
// neighbour.
constexpr int kPadding = 1;
constexpr int kReservedRows = 4;  // the atlas's top rows: a solid block for untextured shapes
constexpr int kMaxAtlasSide = 4096;

// Both ends are included. The ranges below must stay ascending and apart, as Find() searches the
// codepoints built from them in that order; they hold 95 + 96 + 24 + 1 = 216 characters.
struct Range {
    char32_t first, last;
};
// Latin-1, typographic punctuation, the euro sign.
constexpr Range kRanges[] = {{0x20, 0x7E}, {0xA0, 0xFF}, {0x2010, 0x2027}, {0x20AC, 0x20AC}};

std::vector<int> Codepoints() {
    std::vector<int> out;
    for (const Range& r : kRanges)
        for (char32_t c = r.first; c <= r.last; ++c) out.push_back(static_cast<int>(c));
    return out;
}

// Tries sides of 256, 512, 1024, 2048 and 4096, starting afresh each time, until all glyphs fit.
// `packed` must already have one entry per code point.
bool Pack(const std::vector<unsigned char>& ttf, float size, std::vector<int>& codepoints, Font::Atlas& atlas,
          std::vector<stbtt_packedchar>& packed) {
    for (int side = 256; side <= kMaxAtlasSide; side *= 2) {
        atlas.width = side;
        atlas.height = side + kReservedRows;
        atlas.pixels.assign(static_cast<std::size_t>(atlas.width) * static_cast<std::size_t>(atlas.height), 0);
        stbtt_pack_context context;
        // stb gets only the square below the reserved rows, so the y positions it returns are
        // kReservedRows less than the atlas's own.
        if (!stbtt_PackBegin(&context, atlas.pixels.data() + kReservedRows * side, side, side, side, kPadding, nullptr))
            return false;
        stbtt_pack_range range{};
        range.font_size = STBTT_POINT_SIZE(size);  // sizes are em sizes
        range.array_of_unicode_codepoints = codepoints.data();
        range.num_chars = static_cast<int>(codepoints.size());
        range.chardata_for_range = packed.data();
        const int ok = stbtt_PackFontRanges(&context, ttf.data(), 0, &range, 1);
        stbtt_PackEnd(&context);
        if (ok) return true;
    }
    return false;
}

Font::Atlas Bake(const std::vector<unsigned char>& ttf, const stbtt_fontinfo& info, float size, std::string& error) {
    Font::Atlas atlas;
    atlas.size = size;
    std::vector<int> codepoints = Codepoints();
    std::vector<stbtt_packedchar> packed(codepoints.size());
    if (!Pack(ttf, size, codepoints, atlas, packed)) {
        error = "the glyphs of size " + std::to_string(static_cast<int>(size)) + " do not fit an atlas";
        return atlas;
    }
    // Fills a 3 x 3 block and leaves the last reserved row empty as a gap to the glyphs. whiteUv
    // is the corner shared by the block's first four texels, so linear filtering reads full
    // coverage only.
    for (int y = 0; y < kReservedRows - 1; ++y)
        std::fill_n(atlas.pixels.begin() + y * atlas.width, kReservedRows - 1, std::uint8_t{255});
    atlas.whiteUv = {1.0f / static_cast<float>(atlas.width), 1.0f / static_cast<float>(atlas.height)};

    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // Font units to pixels, on the same em basis as the packing: with 2048 units per em, size 16
    // scales by 1/128 and an ascent of 1920 becomes 15.
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, size);
    atlas.ascent = static_cast<float>(ascent) * scale;
    atlas.descent = static_cast<float>(descent) * scale;
    atlas.lineGap = static_cast<float>(gap) * scale;

    const float w = static_cast<float>(atlas.width), h = static_cast<float>(atlas.height);
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        Font::Glyph g;
        // stb measures y downwards from the baseline, so the signs flip and the ends swap: yoff
        // -12 and yoff2 3 become a box from -3 to 12.
        g.boxMin = {p.xoff, -p.yoff2};
        g.boxMax = {p.xoff2, -p.yoff};
        // boxMin is the glyph's bottom, hence the lower row y1 here and y0 in uvMax.
        g.uvMin = {static_cast<float>(p.x0) / w, static_cast<float>(p.y1 + kReservedRows) / h};
        g.uvMax = {static_cast<float>(p.x1) / w, static_cast<float>(p.y0 + kReservedRows) / h};
        g.advance = p.xadvance;
        atlas.codepoints.push_back(static_cast<char32_t>(codepoints[i]));
        atlas.glyphs.push_back(g);
    }
    return atlas;
}

// Starts at 1, so 0 stays the id of a font not yet loaded.
std::uint64_t NextFontId() {
    static std::uint64_t next = 0;
    return ++next;
}

}  // namespace

// Must stay ascending: AtlasFor() takes the first size that is large enough and otherwise the
// last.
const std::vector<float>& Font::BakedSizes() {
    static const std::vector<float> sizes{16, 24, 36, 54, 80};
    return sizes;
}

// `error` must be empty on entry, because any text in it after a Bake() counts as a failure.
std::unique_ptr<Font> Font::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the font";
        return nullptr;
    }
    const std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    // The length is tested first because the stb calls are not told how long the buffer is.
    if (ttf.size() < 12 || stbtt_GetNumberOfFonts(ttf.data()) < 1 ||
        !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        error = path + ": not a TrueType font";
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    for (const float size : BakedSizes()) {
        font->atlases_.push_back(Bake(ttf, info, size, error));
        if (!error.empty()) {
            error = path + ": " + error;
            return nullptr;
        }
    }
    font->id_ = NextFontId();
    return font;
}

std::string Font::DefaultPath() {
    const std::string candidates[] = {
        std::string(UF_SOURCE_DIR) + "/assets/fonts/DejaVuSans.ttf",
        "assets/fonts/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    // With an error code a path that cannot be examined counts as absent instead of throwing.
    for (const std::string& c : candidates) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(c, ec)) return c;
    }
    return "";
}

const Font* Font::Default() {
    // The static's initialiser runs once, so a failed load is remembered as null and not tried
    // again.
    static const std::unique_ptr<Font> font = [] {
        const std::string path = DefaultPath();
        if (path.empty()) {
            Debug::LogError(
                "text: no DejaVuSans.ttf in assets/fonts or /usr/share/fonts/truetype/dejavu; text is not drawn");
            return std::unique_ptr<Font>();
        }
        std::string error;
        std::unique_ptr<Font> loaded = Load(path, error);
        if (!loaded) Debug::LogError("text: " + error);
        return loaded;
    }();
    return font.get();
}

// Size 20 uses the 24 atlas; size 100 is beyond them all and uses the 80 one, enlarged.
std::size_t Font::AtlasFor(float fontSize) const {
    for (std::size_t i = 0; i < atlases_.size(); ++i)
        if (atlases_[i].size >= fontSize) return i;
    return atlases_.size() - 1;
}

const Font::Glyph& Font::Find(const Atlas& atlas, char32_t codepoint) const {
    // The second search succeeds because '?' lies in the first of the baked ranges.
    auto it = std::lower_bound(atlas.codepoints.begin(), atlas.codepoints.end(), codepoint);
    if (it == atlas.codepoints.end() || *it != codepoint)
        it = std::lower_bound(atlas.codepoints.begin(), atlas.codepoints.end(), U'?');
    return atlas.glyphs[static_cast<std::size_t>(it - atlas.codepoints.begin())];
}

}  // namespace uf
