/*
 * Flips a boolean on click and mirrors it in the alpha of a check graphic. Clicks go through
 * SetIsOn, which ignores an unchanged value and notifies; the silent setter stores and redraws
 * without an event.
 */
#include "engine/ui/Toggle.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Graphic.h"

namespace uf {

UF_REGISTER(Toggle, Selectable) {
    t.Field("isOn", &Toggle::isOn);
    t.Field("onValueChanged", &Toggle::onValueChanged);
    t.Field("graphic", &Toggle::graphic);
    t.Method("isOn", &Toggle::SetIsOn);
    t.Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

void Toggle::SetIsOn(bool value) {
    if (value == isOn) return;
    // State and graphic are updated before the event, so listeners see the new state.
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData& /*eventData*/) {
    if (CanBeWorked()) SetIsOn(!isOn);
}

void Toggle::ShowGraphic() {
    // Changes only rendererAlpha, leaving the graphic's own colour intact.
    if (Graphic* g = graphic.get()) g->rendererAlpha = isOn ? 1.0f : 0.0f;
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

}  // namespace uf
