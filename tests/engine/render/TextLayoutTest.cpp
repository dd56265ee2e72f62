/*
 * Checks how text becomes lines and glyph quads: measuring, wrapping, alignment in a rect, the
 * choice of glyph atlas and the decoding of UTF-8. The layout tests share the default font and are
 * skipped when it is missing, while the font loading and decoding tests run without it. Expected
 * widths come from TextLayout::Measure itself, so wrapping is tested without fixed pixel widths
 * for the letters.
 */
#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Utf8.h"

namespace uf {

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Default();
        // A skip in SetUp also keeps the test body from running, so the tests and helpers may use
        // the font without a null check.
        if (!font) GTEST_SKIP() << "DejaVuSans.ttf is not installed";
    }
    float Width(const char* text, float size = 20) { return TextLayout::Measure(*font, text, size).x; }
    std::vector<std::u32string> Lines(const char* text, float width, float size = 20) {
        return TextLayout::BreakLines(*font, DecodeUtf8(text), size, width);
    }
    const Font* font = nullptr;
};

TEST_F(TextLayoutTest, WidthsAddUpAndScaleWithTheSize) {
    EXPECT_GT(Width("W"), Width("i"));
    EXPECT_NEAR(Width("ab"), Width("a") + Width("b"), 1e-3f);
    // Size 20 fits the 36 atlas or a smaller one and 40 does not, so the two are measured on
    // different atlases and may be up to 5% off an exact double.
    EXPECT_NEAR(Width("Zombies", 40), 2 * Width("Zombies", 20), 0.05f * Width("Zombies", 40));
    EXPECT_EQ(Width(""), 0.0f);
    // Three lines are two line steps plus the height of the last line itself, 20 * 1.164 = 23.28.
    EXPECT_NEAR(TextLayout::Measure(*font, "x\ny\nz", 20).y, 2 * TextLayout::LineHeight(*font, 20) + 20 * 1.164f, 0.5f);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksWordsWiderThanTheLine) {
    const float word = Width("Reload");
    // A width of 0 means no wrapping.
    EXPECT_EQ(Lines("Reload the gun", 0), (std::vector<std::u32string>{U"Reload the gun"}));
    EXPECT_EQ(Lines("Reload the gun", Width("Reload the")), (std::vector<std::u32string>{U"Reload the", U"gun"}));
    // Both spaces at the break are dropped, so neither line keeps one and no empty line appears
    // between the words.
    EXPECT_EQ(Lines("Reload  the gun", word), (std::vector<std::u32string>{U"Reload", U"the", U"gun"}));
    // An empty line in the text is kept, however wide the rect.
    EXPECT_EQ(Lines("Reload\n\ngun", 1000), (std::vector<std::u32string>{U"Reload", U"", U"gun"}));
    const auto broken = Lines("Headshot", Width("Head"));
    EXPECT_EQ(broken, (std::vector<std::u32string>{U"Head", U"shot"}));
    EXPECT_EQ(Lines("Hi", 0.5f), (std::vector<std::u32string>{U"H", U"i"}));  // at least a letter a line
}

struct AlignCase {
    TextAlign align;
    float wantX;       // where the line starts, as a fraction of the free width
    float wantTopGap;  // space above the block, as a fraction of the free height
};

class TextAlignTest : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTest, PlacesTheBlockInItsRect) {
    PaintText t;
    t.rect = {{100, 50}, {500, 250}};
    t.text = "Level 3";
    t.fontSize = 30;
    t.align = GetParam().align;
    const TextLayout::Result r = TextLayout::Layout(*font, t);
    ASSERT_EQ(r.lines.size(), 1u);
    // The rect is 400 x 200. Centred text starts at 100 + 0.5 * freeWidth, right-aligned text at
    // 100 + freeWidth.
    const float freeWidth = 400 - r.size.x, freeHeight = 200 - r.size.y;
    EXPECT_NEAR(r.lines[0].pen.x, 100 + GetParam().wantX * freeWidth, 1e-3f);
    const Font::Atlas& atlas = font->atlases()[r.atlas];
    // Atlas metrics are in the atlas's own size; at 30 the atlas of 36 is used, so the ascent
    // shrinks by 30 / 36.
    const float ascent = atlas.ascent * 30 / atlas.size;
    // The pen sits on the baseline and y points up, so the top of the line is pen.y + ascent and
    // the gap is measured down from the rect's top at 250.
    EXPECT_NEAR(250 - (r.lines[0].pen.y + ascent), GetParam().wantTopGap * freeHeight, 1e-3f);
    for (const TextLayout::Quad& q : r.quads) {  // glyphs stay on their line, inside the rect's width
        EXPECT_GE(q.rect.min.x, 99.0f);
        EXPECT_LE(q.rect.max.x, 501.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignTest,
                         ::testing::Values(AlignCase{{HorizontalAlign::Left, VerticalAlign::Top}, 0, 0},
                                           AlignCase{{HorizontalAlign::Center, VerticalAlign::Middle}, 0.5f, 0.5f},
                                           AlignCase{{HorizontalAlign::Right, VerticalAlign::Bottom}, 1, 1},
                                           AlignCase{{HorizontalAlign::Right, VerticalAlign::Top}, 1, 0}));

TEST_F(TextLayoutTest, GlyphQuadsAreVisibleLettersOnly) {
    PaintText t;
    t.rect = {{0, 0}, {1000, 100}};
    t.text = "a b\tc";
    t.fontSize = 18;
    // The space takes up width but gives no quad, which leaves a, b, c and the '?'.
    EXPECT_EQ(TextLayout::Layout(*font, t).quads.size(), 4u);  // the tab has no glyph: it draws '?'
    t.fontSize = 0;
    EXPECT_TRUE(TextLayout::Layout(*font, t).quads.empty());
}

TEST_F(TextLayoutTest, SizesPickTheSmallestAtlasThatIsLargeEnough) {
    EXPECT_EQ(font->AtlasFor(8), 0u);
    EXPECT_EQ(font->atlases()[font->AtlasFor(30)].size, 36.0f);
    // No atlas is as large as 500, so the last one is used and scaled up.
    EXPECT_EQ(font->AtlasFor(500), font->atlases().size() - 1);
    const Font::Atlas& a = font->atlases()[0];
    EXPECT_EQ(a.pixels[0], 255);  // the solid texel shapes are drawn with
    // Comparing addresses shows that a missing character gets the very entry of '?', not a copy
    // that looks alike.
    EXPECT_EQ(&font->Find(a, U'\u4e00'), &font->Find(a, U'?'));
    EXPECT_NE(&font->Find(a, U'é'), &font->Find(a, U'?'));
}

TEST(FontTest, RefusesWhatIsNotAFont) {
    std::string error;
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf", error), nullptr);
    EXPECT_EQ(error, "/nonexistent/font.ttf: cannot read the font");
    const std::string notFont = std::string(UF_SOURCE_DIR) + "/scenes/showcase.json";
    // This file can be read, so the failure comes from its content and the message differs from
    // the one above.
    EXPECT_EQ(Font::Load(notFont, error), nullptr);
    EXPECT_EQ(error, notFont + ": not a TrueType font");
}

struct Utf8Case {
    const char* bytes;
    std::u32string want;
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, Decodes) { EXPECT_EQ(DecodeUtf8(GetParam().bytes), GetParam().want); }

// Some literals are split because a hex escape takes in every hex digit after it: "\xac5" would be
// read as one escape. In the broken inputs each bad byte gives its own U+FFFD, so the three bytes
// of the surrogate give three.
INSTANTIATE_TEST_SUITE_P(Texts, Utf8Test,
                         ::testing::Values(Utf8Case{"Ok", U"Ok"}, Utf8Case{"caf\xc3\xa9", U"café"},
                                           Utf8Case{"\xe2\x82\xac"
                                                    "5",
                                                    U"€5"},
                                           Utf8Case{"\xf0\x9f\x92\x80", U"\U0001F480"},
                                           Utf8Case{"a\xff"
                                                    "b",
                                                    U"a\uFFFDb"},
                                           Utf8Case{"\xc3", U"\uFFFD"},
                                           Utf8Case{"\xc0\xaf", U"\uFFFD\uFFFD"},              // overlong '/'
                                           Utf8Case{"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"}));  // a surrogate

}  // namespace uf
