/*
 * Maps a pointer position or a given number to a value in range and shows it through the anchors
 * of the fill and handle. Pointer input becomes a fraction in FollowPointer, then a value in
 * SetNormalizedValue, and ends in Set like the other setters. Set is where the value is clamped,
 * the visuals are refreshed and listeners are told. Fields written directly bypass this until
 * Awake or a setter runs.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace uf {

UF_REGISTER(Slider, Selectable) {
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("value", &Slider::value);
    t.Field("wholeNumbers", &Slider::wholeNumbers);
    t.Field("direction", &Slider::direction);
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
    t.Field("onValueChanged", &Slider::onValueChanged);
    t.Method("value", &Slider::SetValue);
    t.Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
    t.Method("minValue", &Slider::SetMinValue);
    t.Method("maxValue", &Slider::SetMaxValue);
    t.Method("wholeNumbers", &Slider::SetWholeNumbers);
    t.Method("normalizedValue", &Slider::SetNormalizedValue);
}

// Accepts minValue above maxValue by ordering the ends first.
float Slider::ClampValue(float v) const {
    float lo = std::min(minValue, maxValue);
    float hi = std::max(minValue, maxValue);
    // A range such as 0.2..0.8 holds no whole number: its ends would become 1 and 0, and
    // std::clamp is undefined when low exceeds high. Such a range keeps fractional values.
    if (wholeNumbers && std::ceil(lo) <= std::floor(hi)) {
        // Round inside the range: a range like 0.5..2.5 holds the whole numbers 1 and 2.
        lo = std::ceil(lo);
        hi = std::floor(hi);
        v = std::nearbyint(v);
    }
    return std::clamp(v, lo, hi);
}

void Slider::Set(float newValue, bool notify) {
    // NaN would pass through the clamp and compare unequal to everything, so it would be stored
    // and reported as a change.
    if (std::isnan(newValue)) return;
    const float clamped = ClampValue(newValue);
    const bool changed = clamped != value;
    value = clamped;
    // Refreshed even when the value is unchanged, because the range may have moved: 5 in 0..10
    // sits at 0.5, but at 0.25 once maxValue is 20. It also precedes the event, so listeners find
    // the slider up to date.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value);
}

void Slider::SetValue(float newValue) { Set(newValue, true); }
void Slider::SetValueWithoutNotify(float newValue) { Set(newValue, false); }

void Slider::SetMinValue(float newMin) {
    if (std::isnan(newMin)) return;
    minValue = newMin;
    Set(value, true);
}

void Slider::SetMaxValue(float newMax) {
    if (std::isnan(newMax)) return;
    maxValue = newMax;
    Set(value, true);
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers = on;
    Set(value, true);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // Works for a descending range too: with minValue 10, maxValue 0 and value 7, -3 / -10 gives
    // 0.3. The clamp covers a value field written out of range.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    if (std::isnan(t)) return;
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

int Slider::Axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    // Measured from the low end of the axis, whatever the direction. RightToLeft at 0.3 gives 0.7:
    // the fill spans 0.7 to 1 and both handle anchors sit at 0.7.
    const float t = Reversed() ? 1.0f - normalizedValue() : normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        // Both axes are reset to full span first, so a change of direction leaves no old anchor on
        // the other axis.
        fill->anchorMin = glm::vec2(0.0f);
        fill->anchorMax = glm::vec2(1.0f);
        if (Reversed()) fill->anchorMin[axis] = t;
        else fill->anchorMax[axis] = t;
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = glm::vec2(0.0f);
        handle->anchorMax = glm::vec2(1.0f);
        handle->anchorMin[axis] = t;
        handle->anchorMax[axis] = t;
    }
}

void Slider::FollowPointer(glm::vec2 screenPoint) {
    const auto frame = UiLayout::FrameOf(gameObject());
    if (!frame) return;
    const UiRect r = frame->Screen();
    const int axis = Axis();
    const float length = r.max[axis] - r.min[axis];
    if (length <= 0.0f) return;
    // On a rect from 100 to 300, a pointer at 150 gives 0.25, or 0.75 when reversed. Points past
    // either end hold the value at that end.
    const float t = std::clamp((screenPoint[axis] - r.min[axis]) / length, 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

// Scene data is read as written; the range holds from the first activation on, silently.
void Slider::Awake() {
    Selectable::Awake();
    SetValueWithoutNotify(value);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEventData& e) {
    // Recorded even when the slider cannot be worked, so the pointer lists stay complete if it
    // becomes interactable during the press.
    Selectable::OnPointerDown(e);
    if (CanBeWorked()) FollowPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (CanBeWorked()) FollowPointer(e.position);
}

// The press has already moved the value to the pointer, so the drag asks not to wait for a
// threshold.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

}  // namespace uf
