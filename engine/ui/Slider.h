#pragma once
#include "engine/base/Ref.h"
#include "engine/reflect/Codecs.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ValueEvents.h"

namespace uf {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

UF_ENUM(SliderDirection, {"LeftToRight", (int)SliderDirection::LeftToRight},
        {"RightToLeft", (int)SliderDirection::RightToLeft}, {"BottomToTop", (int)SliderDirection::BottomToTop},
        {"TopToBottom", (int)SliderDirection::TopToBottom});

// A value between minValue and maxValue, set by pressing or dragging along the slider's own
// rect (the start edge is minValue). With wholeNumbers the value is rounded to an integer (half
// to even). onValueChanged runs when the value changes (a float operation gets the new value).
// The slider stretches fillRect from the start edge to the value and puts handleRect's anchors
// on the value.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    UF_OBJECT(Slider)
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    ValueEvents<float> onValueChanged;

    // The operation "value" of event lists: kept in range, notifies when it changes.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    // The range operations keep the value inside the new range (and notify if it moved).
    void SetMinValue(float newMin);
    void SetMaxValue(float newMax);
    void SetWholeNumbers(bool on);
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    // `v` as the slider would hold it.
    float ClampValue(float v) const;

    void Awake() override;
    void OnEnable() override;
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

private:
    void Set(float newValue, bool notify);
    void FollowPointer(glm::vec2 screenPoint);
    void UpdateVisuals();
    int Axis() const;
    bool Reversed() const;
};

}  // namespace uf
