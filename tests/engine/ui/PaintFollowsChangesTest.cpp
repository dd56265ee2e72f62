// The widget tree the paint walk goes through is kept between frames: every kind of change
// between two frames must still show in the next frame's paint list.
#include <functional>

#include "UiFixture.h"
#include "engine/assets/PictureLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace uf {
namespace {

// The members are public, and RT is re-exported, because the lambdas in the table of changes reach
// them from outside the class.
class PaintFollowsChangesTest : public UiTest {
public:
    using UiTest::RT;
    // Builds the screen every case starts from: one image under Left, which has a group, and one
    // label under Right. That makes exactly one quad and one text, with the icon at x = 0 + 10.
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
        left = Box("Left", canvas, {0, 0}, {400, 400});
        group = left->AddComponent<CanvasGroup>();
        right = Box("Right", canvas, {600, 0}, {400, 400});
        icon = Box("Icon", left, {10, 20}, {50, 50})->AddComponent<Image>();
        icon->sprite = "white";
        label = Box("Label", right, {0, 0}, {100, 20})->AddComponent<Text>();
        label->text = "score";
    }
    // Each call runs a whole frame, so calling it twice advances the engine twice. Read what you
    // need from the returned list before painting again.
    const UiPaintList& Painted() {
        Engine::Current().Frame(1.0 / 60.0);
        return RenderSystem::Find()->LastFrame().ui;
    }
    // Only for cases that leave one quad: front() needs an element, and a failed EXPECT does not
    // stop the function. Cases that expect no quads look at Painted() directly.
    const PaintQuad& IconQuad() {
        const UiPaintList& list = Painted();
        EXPECT_EQ(list.quads().size(), 1u);
        return list.quads().front();
    }

    GameObject* canvas = nullptr;
    GameObject* left = nullptr;
    GameObject* right = nullptr;
    CanvasGroup* group = nullptr;
    Image* icon = nullptr;
    Text* label = nullptr;
};

// One row of the table: make alters the screen after it has been painted once, and check paints
// again and looks at the result.
struct Change {
    const char* what;
    std::function<void(PaintFollowsChangesTest&)> make;
    std::function<void(PaintFollowsChangesTest&)> check;
};
// GoogleTest finds this by argument-dependent lookup and names a failing case with it, so it must
// stay in the same namespace as Change.
void PrintTo(const Change& c, std::ostream* os) { *os << c.what; }

class EveryChange : public PaintFollowsChangesTest, public ::testing::WithParamInterface<Change> {};

TEST_P(EveryChange, ShowsInTheNextFramesPaint) {
    // Without this first frame nothing would have been kept yet, and a change that fails to
    // refresh the tree would go unnoticed.
    const UiPaintList& before = Painted();  // the tree is gathered and kept from here on
    ASSERT_EQ(before.quads().size(), 1u);
    ASSERT_EQ(before.texts().size(), 1u);
    GetParam().make(*this);
    GetParam().check(*this);
}

using T = PaintFollowsChangesTest;
// The expected positions add up from SetUp: reparenting puts the icon at 600 + 10 = 610, and
// moving Left by 100 puts it at 100 + 10 = 110. A cleared sprite still paints a quad, with picture
// -1. The switched-off group is first painted at 0.25, so that going back to 1 is a real change.
// With Left as the last sibling, the icon's quad comes after the label's text, so the last item is
// a quad.
INSTANTIATE_TEST_SUITE_P(
    Paint, EveryChange,
    ::testing::Values(
        Change{"group alpha", [](T& t) { t.group->alpha = 0.25f; },
               [](T& t) { EXPECT_FLOAT_EQ(t.IconQuad().color.a, 0.25f); }},
        Change{"group switched off", [](T& t) { t.group->alpha = 0.25f; t.Painted(); t.group->SetEnabled(false); },
               [](T& t) { EXPECT_FLOAT_EQ(t.IconQuad().color.a, 1.0f); }},
        Change{"sprite swap", [](T& t) { t.icon->sprite = "particle"; },
               [](T& t) { EXPECT_EQ(t.IconQuad().picture, PictureLibrary::Instance().BuiltinId("particle")); }},
        Change{"sprite cleared", [](T& t) { t.icon->sprite.clear(); },
               [](T& t) { EXPECT_EQ(t.IconQuad().picture, -1); }},
        Change{"colour", [](T& t) { t.icon->color = Color{1, 0, 0, 1}; },
               [](T& t) { EXPECT_FLOAT_EQ(t.IconQuad().color.g, 0.0f); }},
        Change{"reparent", [](T& t) { t.icon->transform()->SetParent(t.right->transform(), false); },
               [](T& t) { EXPECT_FLOAT_EQ(t.IconQuad().rect.min.x, 610.0f); }},
        Change{"layout", [](T& t) { T::RT(t.left)->anchoredPosition = {100, 0}; },
               [](T& t) { EXPECT_FLOAT_EQ(t.IconQuad().rect.min.x, 110.0f); }},
        Change{"parent hidden", [](T& t) { t.left->SetActive(false); },
               [](T& t) { EXPECT_TRUE(t.Painted().quads().empty()); }},
        Change{"image switched off", [](T& t) { t.icon->SetEnabled(false); },
               [](T& t) { EXPECT_TRUE(t.Painted().quads().empty()); }},
        Change{"image destroyed", [](T& t) {
                   // Destruction needs a frame to take effect, so make paints once itself and
                   // check looks at the frame after.
                   Engine::Current().Destroy(t.icon, 0);
                   t.Painted();  // gone at the end of that frame
               },
               [](T& t) { EXPECT_TRUE(t.Painted().quads().empty()); }},
        Change{"image added", [](T& t) { t.right->AddComponent<Image>(); },
               [](T& t) { EXPECT_EQ(t.Painted().quads().size(), 2u); }},
        Change{"order among siblings", [](T& t) { t.left->transform()->SetAsLastSibling(); },
               [](T& t) { EXPECT_EQ(t.Painted().items().back().kind, UiPaintList::Item::Kind::Quad); }},
        Change{"label text", [](T& t) { t.label->text = "999"; },
               [](T& t) { EXPECT_EQ(t.Painted().texts().front().text, "999"); }},
        Change{"canvas switched off", [](T& t) { t.canvas->GetComponent<Canvas>()->SetEnabled(false); },
               [](T& t) { EXPECT_TRUE(t.Painted().empty()); }}));

}  // namespace
}  // namespace uf
