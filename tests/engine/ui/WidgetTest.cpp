/*
 * Checks how sliders, toggles, canvas groups, images and buttons keep their values and pass them
 * on. Values change by three routes: direct calls, touches fed through Step or Tap, and named
 * operations of the kind that event lists call. Event lists filled by path lead back into the
 * probe, whose log then shows which notices were sent and in what order. The draw list test joins
 * colour, button tint and group alpha into the final result.
 */
#include <cmath>

#include "UiFixture.h"
#include "engine/reflect/Operation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace uf {

namespace {

void CallOp(Object* target, const std::string& op, const Value& v) {
    const Operation operation = Operation::Find(target->GetTypeInfo(), op);
    // Stops here if the type has no such operation, so an empty one is not called.
    ASSERT_TRUE(operation) << op;
    operation.Call(target, v);
}

}  // namespace

TEST_F(UiTest, SliderKeepsItsValueInRange) {
    struct Case {
        float min, max;
        bool whole;
        float input, expected;
    };
    // Whole numbers are rounded and must still lie inside the range: in 0.5..2.5, 2.4 becomes 2
    // and 0.6 becomes 1. Between 0.2 and 0.8 there is no whole number, so 0.7 stays as it is.
    // Reversed limits still accept 5 between 10 and 0.
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f},    {0, 1, false, 3, 1},         {0, 1, false, -2, 0},
        {0, 10, true, 3.4f, 3},         {0, 10, true, 3.6f, 4},      {0, 10, true, 2.5f, 2},  // half to even
        {0, 10, true, 3.5f, 4},         {0, 10, true, 42, 10},       {10, 0, false, 5, 5},    // reversed range
        {0.5f, 2.5f, true, 2.4f, 2},    {0.5f, 2.5f, true, 0.6f, 1},  // whole numbers inside the range
        {0.2f, 0.8f, true, 0.7f, 0.7f},                               // no whole number inside: clamp only
        {0, 1, false, NAN, 0.5f},                                     // NaN leaves the value
    };
    GameObject* canvas = MakeCanvas();
    Slider* slider = Box("Slider", canvas, {0, 0}, {100, 20})->AddComponent<Slider>();
    for (const Case& c : cases) {
        // The NaN row expects this 0.5 back. The value is set while the previous row's limits
        // still apply, so keep that row after one whose range can hold 0.5, as 0.2..0.8 does.
        slider->SetValueWithoutNotify(0.5f);
        slider->minValue = c.min;
        slider->maxValue = c.max;
        slider->wholeNumbers = c.whole;
        slider->SetValue(c.input);
        EXPECT_FLOAT_EQ(slider->value, c.expected) << c.min << ".." << c.max << (c.whole ? " whole " : " ") << c.input;
    }
}

TEST_F(UiTest, SliderTellsItsNewValueAndFollowsThePointer) {
    GameObject* canvas = MakeCanvas();
    GameObject* go = Box("Volume", canvas, {100, 0}, {200, 20});
    go->AddComponent<Image>();
    GameObject* fill = Box("Fill", go, {0, 0}, {0, 0});
    auto* slider = go->AddComponent<Slider>();
    auto* probe = go->AddComponent<PointerProbe>();
    slider->maxValue = 10;
    slider->fillRect = RT(fill);
    // Amount has no argument and receives the slider's new value, while Say receives its fixed
    // text. Both run for each change, in list order, which is why their lines alternate in the
    // log.
    Fill(slider->onValueChanged, nlohmann::json::array({
                                     {{"target", "@/Canvas/Volume:PointerProbe"}, {"call", "Amount"}},
                                     {{"target", "@/Canvas/Volume:PointerProbe"}, {"call", "Say"}, {"arg", "moved"}},
                                 }));
    probe->SetEnabled(false);  // only the slider hears pointers; the probe's operations still run
    slider->SetValue(2);
    slider->SetValue(2);  // unchanged: no notice
    EXPECT_EQ(PointerProbe::log, Lines({"Volume:Amount:2", "Volume:Say:moved"}));
    // The fill's right anchor follows the value's share of the range: 2 of 10 is 0.2.
    EXPECT_FLOAT_EQ(RT(fill)->anchorMax.x, 0.2f);

    PointerProbe::log.clear();
    Step([](InputState& s) { s.TouchBegin(1, {150, 10}); });  // a quarter along
    // The bar covers 100..300, so x = 150 is (150 - 100) / 200 = 0.25 of the way, or 2.5 of 10.
    // Touching down is enough to set it.
    EXPECT_FLOAT_EQ(slider->value, 2.5f);
    Step([](InputState& s) { s.TouchMove(1, {400, 10}); });  // beyond the end, at once (no drag threshold)
    EXPECT_FLOAT_EQ(slider->value, 10.0f);
    EXPECT_FLOAT_EQ(RT(fill)->anchorMax.x, 1.0f);
    Step([](InputState& s) { s.TouchEnd(1); });
    // Two changes give two pairs of lines; lifting the finger adds none.
    EXPECT_EQ(PointerProbe::log,
              Lines({"Volume:Amount:2.5", "Volume:Say:moved", "Volume:Amount:10", "Volume:Say:moved"}));

    slider->interactable = false;
    // On a slider that takes input, x = 120 would set the value to 1, so the unchanged 10 shows
    // that the tap was refused.
    Tap(1, {120, 10});
    EXPECT_FLOAT_EQ(slider->value, 10.0f);
    CallOp(slider, "maxValue", Value::Float(4));  // a narrower range pulls the value in
    EXPECT_FLOAT_EQ(slider->value, 4.0f);
}

TEST_F(UiTest, ToggleFlipsOnClickAndPassesItsNewState) {
    GameObject* canvas = MakeCanvas();
    GameObject* go = Box("Sound", canvas, {0, 0}, {100, 100});
    go->AddComponent<Image>();
    auto* check = Box("Check", go, {10, 10}, {20, 20})->AddComponent<Image>();
    check->raycastTarget = false;
    auto* toggle = go->AddComponent<Toggle>();
    GameObject* panel = Rect("Panel", canvas);
    // Switched off so that it records no pointer events; the log then holds just the lines from
    // the event list.
    go->AddComponent<PointerProbe>()->SetEnabled(false);
    toggle->graphic = check;
    toggle->isOn = false;
    Fill(toggle->onValueChanged,
         nlohmann::json::array({
             {{"target", "@/Canvas/Sound:PointerProbe"}, {"call", "Flag"}},
             {{"target", "@/Canvas/Panel"}, {"call", "SetActive"}, {"arg", false}},  // arg ignored
             {{"target", "@/Canvas/Sound:PointerProbe"}, {"call", "Say"}, {"arg", "changed"}},
         }));
    Tap(1, {50, 50});
    EXPECT_TRUE(toggle->isOn);
    // The panel was active from the start. Had the listed false been used, this first tap would
    // have hidden it; it received the toggle's new state, true, instead.
    EXPECT_TRUE(panel->activeSelf());
    // The check mark is shown and hidden through its renderer alpha, 1 for on and 0 for off.
    EXPECT_FLOAT_EQ(check->rendererAlpha, 1.0f);
    Tap(1, {50, 50});
    EXPECT_FALSE(toggle->isOn);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(check->rendererAlpha, 0.0f);
    EXPECT_EQ(PointerProbe::log,
              Lines({"Sound:Flag:true", "Sound:Say:changed", "Sound:Flag:false", "Sound:Say:changed"}));

    PointerProbe::log.clear();
    // Changes the state and the check mark without a notice. The operation that follows then finds
    // nothing to change and must stay silent too.
    toggle->SetIsOnWithoutNotify(true);
    CallOp(toggle, "isOn", Value::Bool(true));  // no change: no notice
    EXPECT_TRUE(PointerProbe::log.empty());
    EXPECT_FLOAT_EQ(check->rendererAlpha, 1.0f);
    CallOp(toggle, "isOn", Value::Bool(false));
    EXPECT_EQ(PointerProbe::log, Lines({"Sound:Flag:false", "Sound:Say:changed"}));
}

TEST_F(UiTest, CanvasGroupsCombineDownTheHierarchy) {
    GameObject* canvas = MakeCanvas();
    GameObject* outer = Rect("Outer", canvas);
    GameObject* inner = Rect("Inner", outer);
    GameObject* leaf = Rect("Leaf", inner);
    auto* outerGroup = outer->AddComponent<CanvasGroup>();
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    struct Case {
        const char* what;
        float outerAlpha, innerAlpha;
        bool outerInteractable, innerBlocks, innerIgnoresParents, outerEnabled;
        UiGroupState expected;
    };
    // The leaf has no group of its own, so its state comes from the two above it. Two alphas of
    // 0.5 give 0.25. When the inner group ignores its parents, its 0.8 stands alone and the outer
    // lock no longer counts.
    const Case cases[] = {
        {"alphas multiply", 0.5f, 0.5f, true, true, false, true, {0.25f, true, true}},
        {"a locked parent locks the child", 1, 1, false, true, false, true, {1, false, true}},
        {"the child lets pointers through", 1, 1, true, false, false, true, {1, true, false}},
        {"ignoring parents starts afresh", 0.5f, 0.8f, false, true, true, true, {0.8f, true, true}},
        {"a switched-off group counts for nothing", 0.1f, 1, false, true, false, false, {1, true, true}},
        {"alpha outside 0..1 is clamped", 3, -1, true, true, false, true, {0, true, true}},
    };
    // The same two groups serve each row, so a row has to set all six values, or one would carry
    // over from the row before.
    for (const Case& c : cases) {
        outerGroup->alpha = c.outerAlpha;
        innerGroup->alpha = c.innerAlpha;
        outerGroup->interactable = c.outerInteractable;
        innerGroup->blocksRaycasts = c.innerBlocks;
        innerGroup->ignoreParentGroups = c.innerIgnoresParents;
        outerGroup->SetEnabled(c.outerEnabled);
        const UiGroupState s = CanvasGroup::EffectiveFor(leaf);
        EXPECT_FLOAT_EQ(s.alpha, c.expected.alpha) << c.what;
        EXPECT_EQ(s.interactable, c.expected.interactable) << c.what;
        EXPECT_EQ(s.blocksRaycasts, c.expected.blocksRaycasts) << c.what;
    }
}

TEST_F(UiTest, DrawListCarriesRectsTintsAndFadedColours) {
    GameObject* canvas = MakeCanvas();
    GameObject* menu = Box("Menu", canvas, {0, 0}, {640, 720});
    menu->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Button* play = MakeButton("Play", menu, {100, 100}, {200, 80});
    play->GetComponent<Image>()->color = Color{1, 0.5f, 0, 1};
    play->interactable = false;
    Text* label = Box("Label", play->gameObject(), {0, 0}, {200, 80})->AddComponent<Text>();
    Box("Hidden", menu, {0, 0}, {10, 10})->AddComponent<Image>()->SetEnabled(false);

    const std::vector<UiDrawItem> items = ui().DrawList();
    // Just the button's image and its label are listed. The menu has no graphic, and the disabled
    // image is left out.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].graphic, play->GetComponent<Image>());
    EXPECT_EQ(items[1].graphic, label);  // a child draws over its parent
    EXPECT_EQ(items[0].rect, (UiRect{{100, 100}, {300, 180}}));
    const Color c = items[0].color;  // colour × disabled tint; alpha × tint alpha × group alpha
    const Color d = play->disabledColor;
    EXPECT_FLOAT_EQ(c.r, d.r);
    EXPECT_FLOAT_EQ(c.g, 0.5f * d.g);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    EXPECT_FLOAT_EQ(c.a, d.a * 0.5f);
    // Asking the image directly must give the same alpha as the draw list.
    EXPECT_FLOAT_EQ(play->GetComponent<Image>()->EffectiveColor().a, c.a);
    // The label takes the menu group's 0.5 but not the button's disabled tint.
    EXPECT_FLOAT_EQ(items[1].color.a, 0.5f);  // a label under the button is not tinted
    EXPECT_TRUE(items[1].raycastable);

    play->SetEnabled(false);  // a switched-off button stops tinting
    EXPECT_EQ(play->GetComponent<Image>()->CurrentTint(), Color::White());
}

TEST_F(UiTest, ImageFillStaysInsideZeroToOne) {
    GameObject* canvas = MakeCanvas();
    auto* image = Box("Health", canvas, {0, 0}, {100, 10})->AddComponent<Image>();
    // Unlike the slider, which keeps its old value on NaN, the fill amount falls to 0.
    for (const auto& [input, expected] :
         std::vector<std::pair<float, float>>{{0.3f, 0.3f}, {1.7f, 1}, {-1, 0}, {NAN, 0}}) {
        CallOp(image, "fillAmount", Value::Float(input));
        EXPECT_FLOAT_EQ(image->fillAmount, expected) << input;
    }
}

TEST(UiOperationsTest, EventListsReachTheWidgetsOperations) {
    struct Case {
        const TypeInfo& type;
        const char* op;
        ArgKind arg;
    };
    // Event lists name operations by text, so a renamed operation or a changed argument kind would
    // break them without a compile error. This table pins both.
    const Case cases[] = {
        {Canvas::StaticType(), "enabled", ArgKind::Bool},      {CanvasGroup::StaticType(), "enabled", ArgKind::Bool},
        {Text::StaticType(), "enabled", ArgKind::Bool},        {Text::StaticType(), "text", ArgKind::String},
        {Image::StaticType(), "fillAmount", ArgKind::Float},   {Button::StaticType(), "interactable", ArgKind::Bool},
        {Toggle::StaticType(), "interactable", ArgKind::Bool}, {Toggle::StaticType(), "isOn", ArgKind::Bool},
        {Slider::StaticType(), "interactable", ArgKind::Bool}, {Slider::StaticType(), "value", ArgKind::Float},
        {CanvasGroup::StaticType(), "alpha", ArgKind::Float},
    };
    for (const Case& c : cases) {
        const Operation op = Operation::Find(c.type, c.op);
        ASSERT_TRUE(op) << c.type.name << "." << c.op;
        EXPECT_EQ(op.arg, c.arg) << c.type.name << "." << c.op;
    }
    EXPECT_TRUE(RectTransform::StaticType().IsTransform());
    // A RectTransform offers no "enabled" operation, so an event list cannot switch one off.
    EXPECT_FALSE(Operation::Find(RectTransform::StaticType(), "enabled"));
}

}  // namespace uf
