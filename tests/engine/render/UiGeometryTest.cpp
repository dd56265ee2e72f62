/*
 * Checks the shapes UiGeometry::FillFan cuts from a rect for each kind of fill, and how Build
 * turns a paint list into vertices and batches. A fan is a list of points whose triangles share
 * the first point, so the tests compare its corners, its area or its centroid instead of the full
 * list. Most tests use the square made by Quad, with an area of 40000 and its centre at (200,
 * 200), which makes shares easy to work out. The last tests look at the batches: which texture
 * each uses and how many vertices it holds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/render/Font.h"
#include "engine/render/UiGeometry.h"

namespace uf {

namespace {

// Sums half the cross product of each triangle; the abs makes the turning direction irrelevant. A
// fan of fewer than three points has no area.
float FanArea(const std::vector<glm::vec2>& fan) {
    float area = 0;
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        const glm::vec2 a = fan[i] - fan[0], b = fan[i + 1] - fan[0];
        area += 0.5f * std::abs(a.x * b.y - a.y * b.x);
    }
    return area;
}

// Averages the triangle centroids weighted by area, since a plain mean of the points would lean
// towards the side with more corners. An empty fan gives 0 / 0, a NaN that fails the comparisons
// made with it.
glm::vec2 FanCentroid(const std::vector<glm::vec2>& fan) {
    glm::vec2 sum(0.0f);
    float total = 0;
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        const glm::vec2 a = fan[i] - fan[0], b = fan[i + 1] - fan[0];
        const float area = 0.5f * std::abs(a.x * b.y - a.y * b.x);
        sum += area * (fan[0] + fan[i] + fan[i + 1]) / 3.0f;
        total += area;
    }
    return sum / total;
}

PaintQuad Quad(PaintFill fill, float amount, int origin = 0, bool clockwise = true) {
    PaintQuad q;
    q.rect = {{100, 100}, {300, 300}};
    q.fill = fill;
    q.amount = amount;
    q.origin = origin;
    q.clockwise = clockwise;
    return q;
}

}  // namespace

TEST(UiGeometryTest, BarFillsKeepTheirShareFromTheOriginEdge) {
    // 0.3 * 200 = 60, so from the left the bar covers x 100 to 160; from the right it starts at
    // 300 - 60 = 240.
    const auto left = UiGeometry::FillFan(Quad(PaintFill::Horizontal, 0.3f, 0));
    EXPECT_EQ(left[0], glm::vec2(100, 100));
    EXPECT_EQ(left[2], glm::vec2(160, 300));
    const auto right = UiGeometry::FillFan(Quad(PaintFill::Horizontal, 0.3f, 1));
    EXPECT_EQ(right[0], glm::vec2(240, 100));
    // Origin 1 is the top here: 0.25 * 200 = 50, so the bar covers y 250 to 300.
    const auto top = UiGeometry::FillFan(Quad(PaintFill::Vertical, 0.25f, 1));
    EXPECT_EQ(top[0], glm::vec2(100, 250));
    EXPECT_EQ(top[2], glm::vec2(300, 300));
    EXPECT_TRUE(UiGeometry::FillFan(Quad(PaintFill::Vertical, 0.0f)).empty());
    // NaN is neither below nor above any limit, so it needs its own check to count as empty.
    EXPECT_TRUE(UiGeometry::FillFan(Quad(PaintFill::Vertical, NAN)).empty());
    EXPECT_NEAR(FanArea(UiGeometry::FillFan(Quad(PaintFill::Horizontal, 7.0f))), 40000, 1e-2);  // kept to 1
    EXPECT_NEAR(FanArea(UiGeometry::FillFan(Quad(PaintFill::Whole, 0.1f))), 40000, 1e-2);       // not a fill
}

struct RadialArea {
    PaintFill fill;
    float amount;
    float share;  // of the square's area
};

class RadialAreaTest : public ::testing::TestWithParam<RadialArea> {};

TEST_P(RadialAreaTest, SweepsTheExpectedShareFromEveryOrigin) {
    for (int origin = 0; origin < 4; ++origin)
        for (bool clockwise : {true, false}) {
            const auto fan = UiGeometry::FillFan(Quad(GetParam().fill, GetParam().amount, origin, clockwise));
            EXPECT_NEAR(FanArea(fan), GetParam().share * 40000, 1.0f) << "origin " << origin << " cw " << clockwise;
        }
}

// These amounts end on a side's middle, a corner or a line of symmetry of the square, where the
// share of the area equals the amount. An eighth of a full turn is a triangle of 100 * 100 / 2 =
// 5000, and 40000 / 8 is the same.
INSTANTIATE_TEST_SUITE_P(
    Fills, RadialAreaTest,
    ::testing::Values(RadialArea{PaintFill::Radial360, 0.125f, 0.125f}, RadialArea{PaintFill::Radial360, 0.25f, 0.25f},
                      RadialArea{PaintFill::Radial360, 0.75f, 0.75f}, RadialArea{PaintFill::Radial360, 1.0f, 1.0f},
                      RadialArea{PaintFill::Radial180, 0.5f, 0.5f}, RadialArea{PaintFill::Radial180, 1.0f, 1.0f},
                      RadialArea{PaintFill::Radial90, 0.5f, 0.5f}, RadialArea{PaintFill::Radial90, 1.0f, 1.0f}));

struct RadialSide {
    PaintFill fill;
    int origin;
    bool clockwise;
    glm::vec2 towards;  // where the first quarter of the fill lies, from the centre
};

class RadialSideTest : public ::testing::TestWithParam<RadialSide> {};

// Screens have y up: clockwise from the top goes right, from the bottom goes left.
TEST_P(RadialSideTest, StartsAtTheOriginAndTurnsTheRightWay) {
    const PaintQuad q = Quad(GetParam().fill, 0.25f, GetParam().origin, GetParam().clockwise);
    const glm::vec2 off = FanCentroid(UiGeometry::FillFan(q)) - q.rect.center();
    // The product is positive only when both have the same sign, so just the signs of towards
    // matter, not its length.
    EXPECT_GT(off.x * GetParam().towards.x, 0.0f) << off.x << "," << off.y;
    EXPECT_GT(off.y * GetParam().towards.y, 0.0f) << off.x << "," << off.y;
}

// For Radial360, origin 0 is the bottom, 1 the right and 2 the top.
INSTANTIATE_TEST_SUITE_P(
    Fills, RadialSideTest,
    ::testing::Values(
        RadialSide{PaintFill::Radial360, 2, true, {1, 1}}, RadialSide{PaintFill::Radial360, 2, false, {-1, 1}},
        RadialSide{PaintFill::Radial360, 0, true, {-1, -1}}, RadialSide{PaintFill::Radial360, 1, true, {1, -1}},
        RadialSide{PaintFill::Radial180, 0, true, {-1, -1}},  // from the left, along the bottom
        RadialSide{PaintFill::Radial90, 0, true, {-1, 1}}, RadialSide{PaintFill::Radial90, 2, false, {-1, 1}}));

TEST(UiGeometryTest, RadialAnglesAreThoseOfTheSquareTheRectIsStretchedFrom) {
    PaintQuad q = Quad(PaintFill::Radial360, 0.125f, 0);
    q.rect = {{0, 0}, {400, 100}};  // a wide bar: an eighth still ends in the corner
    // Clockwise from the bottom middle (200, 0), an eighth of the square ends in its bottom left
    // corner, which stretches to (0, 0). A true 45 degrees in the wide rect would end at x = 150
    // instead.
    const auto fan = UiGeometry::FillFan(q);
    EXPECT_NEAR(fan.back().x, 0.0f, 1e-3f);
    EXPECT_NEAR(fan.back().y, 0.0f, 1e-3f);
}

// A round minimap from a square picture: the fan stays inside the inscribed ellipse, covers
// nearly all of it, and the picture is still mapped over the whole rect.
TEST(UiGeometryTest, AnEllipseFillKeepsTheInscribedEllipseOfTheRectAndItsPictureMapping) {
    struct Case {
        PixelRect rect;
        float amount, radiusX, radiusY;
    };
    // The amount scales both radii: at 0.5 the radius of 100 becomes 50.
    for (const Case& c : {Case{{{100, 100}, {300, 300}}, 1.0f, 100, 100}, Case{{{0, 0}, {400, 100}}, 1.0f, 200, 50},
                          Case{{{100, 100}, {300, 300}}, 0.5f, 50, 50}}) {
        PaintQuad q = Quad(PaintFill::Ellipse, c.amount);
        q.rect = c.rect;
        const auto fan = UiGeometry::FillFan(q);
        const float full = 3.14159265f * c.radiusX * c.radiusY;
        // Corners on the rim make a polygon that lies inside the ellipse, so its area stays below
        // the full one; an evenly spaced one needs at least 26 corners to pass 99%.
        EXPECT_GT(FanArea(fan), 0.99f * full);
        EXPECT_LE(FanArea(fan), full);
        for (const glm::vec2 p : fan) {
            // Dividing by the radii turns the ellipse into a unit circle, so a point is inside
            // when its squared length is at most 1.
            const glm::vec2 d = (p - c.rect.center()) / glm::vec2(c.radiusX, c.radiusY);
            EXPECT_LE(glm::dot(d, d), 1.0f + 1e-4f) << p.x << "," << p.y;
        }
    }
    EXPECT_TRUE(UiGeometry::FillFan(Quad(PaintFill::Ellipse, 0.0f)).empty());
    PaintQuad q = Quad(PaintFill::Ellipse, 1.0f);
    q.picture = 7;
    UiPaintList list;
    list.Add(q);
    UiGeometry g;
    g.Build(list, nullptr);
    ASSERT_EQ(g.batches().size(), 1u);
    EXPECT_EQ(g.batches()[0].picture, 7);
    // (300, 200) is the rightmost point of the ellipse; over the whole rect it maps to u = 200 /
    // 200 = 1 and v = 100 / 200 = 0.5.
    for (const UiGeometry::Vertex& v : g.vertices())
        if (v.position == glm::vec2(300, 200)) EXPECT_NEAR(glm::distance(v.uv, glm::vec2(1.0f, 0.5f)), 0.0f, 1e-5f);
}

TEST(UiGeometryTest, DrawOrderIsKeptAndTextJoinsTheRunOfItsAtlas) {
    const Font* font = Font::Default();
    if (!font) GTEST_SKIP() << "DejaVuSans.ttf is not installed";
    UiPaintList list;
    list.Add(PaintQuad{{{0, 0}, {10, 10}}, glm::vec4(1), PaintFill::Whole, 1, 0, true});
    list.Add(PaintText{{{0, 0}, {300, 40}}, "Hi", 60, glm::vec4(1), {}, true});
    list.Add(PaintQuad{{{0, 0}, {10, 10}}, glm::vec4(1, 1, 1, 0), PaintFill::Whole, 1, 0, true});  // invisible
    list.Add(PaintQuad{{{0, 0}, {10, 10}}, glm::vec4(1), PaintFill::Whole, 1, 0, true});
    UiGeometry g;
    g.Build(list, font);
    ASSERT_EQ(g.batches().size(), 2u);
    // A quad is two triangles, 6 vertices. The next batch holds two glyphs and the last quad, 12 +
    // 6 = 18; the invisible quad adds nothing.
    EXPECT_EQ(g.batches()[0].count, 6u);
    EXPECT_EQ(g.batches()[1].atlas, static_cast<int>(font->AtlasFor(60)));
    EXPECT_EQ(g.batches()[1].count, 6u * 2 + 6u);
    // The quad after the text samples the solid texel of the text's atlas, so it needs no change
    // of texture and no batch of its own.
    EXPECT_EQ(g.vertices().back().uv, font->atlases()[font->AtlasFor(60)].whiteUv);
    // Building again replaces the earlier result: only the two visible quads remain, 2 * 6 = 12
    // vertices.
    g.Build(list, nullptr);  // no font: shapes only, on the plain texture
    ASSERT_EQ(g.batches().size(), 1u);
    EXPECT_EQ(g.batches()[0].atlas, UiGeometry::kPlainTexture);
    EXPECT_EQ(g.batches()[0].count, 12u);
}

}  // namespace uf
