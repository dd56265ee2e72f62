/*
 * Checks the arithmetic that turns anchors, pivots, sizes and scales into screen rectangles. The
 * first tests call the canvas scale functions directly with numbers; the others build objects in a
 * running scene and ask for their rectangles, without stepping a frame. Screen size, parent and
 * scale are changed between two queries of the same object, so the answers have to follow the
 * current state. Rectangles are written as minimum and maximum corners.
 */
#include "UiFixture.h"
#include "engine/ui/UiLayout.h"

namespace uf {

namespace {

void ExpectRect(const std::optional<UiRect>& actual, UiRect expected) {
    // This stops the helper before an empty optional is dereferenced. The caller carries on, with
    // the failure recorded.
    ASSERT_TRUE(actual.has_value());
    EXPECT_NEAR(actual->min.x, expected.min.x, 1e-3f);
    EXPECT_NEAR(actual->min.y, expected.min.y, 1e-3f);
    EXPECT_NEAR(actual->max.x, expected.max.x, 1e-3f);
    EXPECT_NEAR(actual->max.y, expected.max.y, 1e-3f);
}

}  // namespace

TEST(CanvasScaleTest, BlendsWidthAndHeightInLogSpace) {
    struct Case {
        glm::vec2 reference, screen;
        float match, expected;
    };
    // The width and height ratios are blended as powers. For 2560 x 720 they are 2 and 1, so a
    // match of 0.5 gives 2^0.5 * 1^0.5, about 1.414, where a plain average would give 1.5.
    const Case cases[] = {
        {{1280, 720}, {1280, 720}, 0.5f, 1.0f},
        {{1280, 720}, {2560, 1440}, 0.5f, 2.0f},
        {{1280, 720}, {640, 360}, 0.5f, 0.5f},
        {{1280, 720}, {2560, 720}, 0.5f, std::sqrt(2.0f)},  // wider: halfway (in log) between 2 and 1
        {{1280, 720}, {2560, 720}, 0.0f, 2.0f},             // width only
        {{1280, 720}, {2560, 720}, 1.0f, 1.0f},             // height only
        {{1280, 720}, {2560, 720}, 7.0f, 1.0f},             // match is kept inside 0..1
        {{0, 720}, {2560, 1440}, 0.5f, 1.0f},               // a nonsensical reference: pixels
        {{-5, -5}, {2560, 1440}, 0.5f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Canvas::ScaleFactorFor(c.reference, c.match, c.screen), c.expected, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

// Expand keeps the whole reference area on screen whatever its shape; Shrink fills the screen.
TEST(CanvasScaleTest, ExpandTakesTheSmallerRatioAndShrinkTheLarger) {
    struct Case {
        glm::vec2 screen;
        ScreenMatchMode mode;
        float expected;
    };
    // The ratios against 1280 x 720 decide. 960 x 720 gives 0.75 and 1, so Expand takes 0.75 and
    // Shrink takes 1; 2560 x 1080 gives 2 and 1.5, so Expand takes 1.5.
    const Case cases[] = {
        {{960, 720}, ScreenMatchMode::Expand, 0.75f},   // 4:3: the width decides
        {{1600, 720}, ScreenMatchMode::Expand, 1.0f},   // 20:9: the height decides
        {{2560, 1080}, ScreenMatchMode::Expand, 1.5f},  // 21:9
        {{960, 720}, ScreenMatchMode::Shrink, 1.0f},   {{1600, 720}, ScreenMatchMode::Shrink, 1.25f},
        {{0, 720}, ScreenMatchMode::Expand, 1.0f},  // no screen yet: pixels
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Canvas::ScaleFactorFor({1280, 720}, c.mode, 0.5f, c.screen), c.expected, 1e-5f)
            << c.screen.x << "x" << c.screen.y;
    // In this mode the match value counts again: 0 follows the width alone, 2560 / 1280 = 2.
    EXPECT_NEAR(Canvas::ScaleFactorFor({1280, 720}, ScreenMatchMode::MatchWidthOrHeight, 0.0f, {2560, 720}), 2.0f,
                1e-5f);
}

TEST_F(UiTest, AnchorsPivotAndSizeDeltaPlaceRectsInsideTheirParent) {
    GameObject* canvas = MakeCanvas();
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        UiRect expected;
    };
    // The size is the anchor span plus sizeDelta, and the pivot sits at its anchor point plus
    // anchoredPosition. In the last row the anchors span 320..960, so the width is 640 + 20 = 660;
    // centred on 640 it covers 310..970. With margins, 1280 - 40 = 1240 leaves 20 on each side.
    const Case cases[] = {
        {"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {{540, 310}, {740, 410}}},
        {"offset from the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, -20},
         {200, 100},
         {{550, 290}, {750, 390}}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {{20, 10}, {1260, 710}}},
        {"top-right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {{1170, 660}, {1270, 710}}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 80}, {{0, 5}, {1280, 85}}},
        {"pivot bottom-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 100}, {{640, 360}, {740, 460}}},
        {"anchor span plus size",
         {0.25f, 0.5f},
         {0.75f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {20, 40},
         {{310, 340}, {970, 380}}},
    };
    for (const Case& c : cases) {
        GameObject* go = Rect(c.what, canvas);
        RectTransform* rt = RT(go);
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchoredPosition;
        rt->sizeDelta = c.sizeDelta;
        // Failures are reported from inside ExpectRect, so the trace is what tells which row they
        // belong to.
        SCOPED_TRACE(c.what);
        ExpectRect(rt->ScreenRect(), c.expected);
    }
}

TEST_F(UiTest, NestedRectsScaleWithTheCanvasAndTheirOwnScale) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = Box("Panel", canvas, {100, 100}, {400, 200});
    GameObject* plain = GameObject::Create("Plain");  // a plain object in between passes the rect through
    plain->transform()->SetParent(panel->transform(), false);
    GameObject* child = Rect("Child", plain);
    RectTransform* rt = RT(child);
    // The anchors span the left half of the panel, 100..300. The width is 200 - 10 = 190, and the
    // pivot on the left edge moves 5 inwards, giving 105..295; the height is the panel's own.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {0.5f, 1};
    rt->pivot = {0, 0.5f};
    rt->sizeDelta = {-10, 0};
    rt->anchoredPosition = {5, 0};
    ExpectRect(rt->ScreenRect(), {{105, 100}, {295, 300}});

    RT(panel)->SetLocalScale(glm::vec3(2.0f, 0.5f, 1.0f));  // about the panel's pivot, its bottom-left
    // Distances from the panel's corner at 100 are scaled: 5 and 195 double to 10 and 390, giving
    // 110 and 490, while the height of 200 halves to 100.
    ExpectRect(rt->ScreenRect(), {{110, 100}, {490, 200}});
    // Back to scale 1, so that the following checks measure the canvas scale alone.
    RT(panel)->SetLocalScale(glm::vec3(1.0f));

    Input::State().SetScreenSize(2560, 1440);  // twice the reference: every pixel measure doubles
    ExpectRect(rt->ScreenRect(), {{210, 200}, {590, 600}});
    ExpectRect(RT(canvas)->ScreenRect(), {{0, 0}, {2560, 1440}});
    // The canvas's own rect is in canvas units around its centre, so it stays 1280 x 720 while its
    // screen rectangle doubles.
    ExpectRect(RT(canvas)->rect(), {{-640, -360}, {640, 360}});

    Input::State().SetScreenSize(2560, 720);  // wider: the canvas keeps the screen, in more units
    const float s = std::sqrt(2.0f);
    // The scale is now the square root of 2, so the screen measures about 1810 x 509 units, and
    // half of each lies on either side of the centre.
    ExpectRect(RT(canvas)->rect(), {{-1280 / s, -360 / s}, {1280 / s, 360 / s}});
    ExpectRect(RT(panel)->ScreenRect(), {{100 * s, 100 * s}, {500 * s, 300 * s}});
}

TEST_F(UiTest, ObjectsOutsideACanvasHaveNoRect) {
    GameObject* loose = Rect("Loose");
    EXPECT_FALSE(RT(loose)->ScreenRect().has_value());
    EXPECT_FALSE(UiLayout::FrameOf(nullptr).has_value());
    GameObject* canvas = MakeCanvas();
    // Joining the canvas is enough to get a rectangle, even though the same object was asked
    // before and had none.
    loose->transform()->SetParent(canvas->transform(), false);
    EXPECT_TRUE(RT(loose)->ScreenRect().has_value());
}

TEST_F(UiTest, PivotCanBePutOnAScreenPoint) {
    GameObject* canvas = MakeCanvas();
    GameObject* pad = Box("Pad", canvas, {100, 100}, {200, 200});
    RT(pad)->SetLocalScale(glm::vec3(2.0f));
    GameObject* knob = Rect("Knob", pad);
    RT(knob)->sizeDelta = {20, 20};
    ASSERT_TRUE(RT(knob)->SetPivotScreenPosition({350, 420}));
    // The pad's scale of 2 turns the knob's 20 units into 40 pixels, 20 to each side of the
    // requested point.
    ExpectRect(RT(knob)->ScreenRect(), {{330, 400}, {370, 440}});
    // Ten pixels right of the pivot are 5 local units, because the same scale is divided out.
    EXPECT_NEAR(RT(knob)->ScreenToLocal({360, 420})->x, 5.0f, 1e-4f);
    EXPECT_FALSE(RT(canvas)->SetPivotScreenPosition({1, 1}));  // a canvas covers the screen
}

}  // namespace uf
