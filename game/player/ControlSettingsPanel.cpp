/*
 * Connects the settings widgets to ControlSettings in both directions. ShowStored loads the values
 * and fills the widgets and labels; the change handlers pass a new value to Store, which also
 * applies it to the game. The slider handlers then call ShowStored again, so the panel shows the
 * value that was kept after clamping. The panel has no copy of the settings, so the stored ones
 * stay the single source.
 */
#include "game/player/ControlSettingsPanel.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/player/ControlSettings.h"

namespace uf {

UF_REGISTER(ControlSettingsPanel, Behaviour) {
    t.Field("TouchLookSlider", &ControlSettingsPanel::TouchLookSlider);
    t.Field("MouseLookSlider", &ControlSettingsPanel::MouseLookSlider);
    t.Field("InvertLookToggle", &ControlSettingsPanel::InvertLookToggle);
    t.Field("ButtonSizeSlider", &ControlSettingsPanel::ButtonSizeSlider);
    t.Field("ButtonOpacitySlider", &ControlSettingsPanel::ButtonOpacitySlider);
    t.Field("LeftHandedToggle", &ControlSettingsPanel::LeftHandedToggle);
    t.Field("TouchLookValue", &ControlSettingsPanel::TouchLookValue);
    t.Field("MouseLookValue", &ControlSettingsPanel::MouseLookValue);
    t.Field("ButtonSizeValue", &ControlSettingsPanel::ButtonSizeValue);
    t.Field("ButtonOpacityValue", &ControlSettingsPanel::ButtonOpacityValue);
    t.Field("LayoutEditor", &ControlSettingsPanel::LayoutEditor);
    // The handlers are registered by name, so renaming one here also breaks whatever refers to it
    // by that string.
    t.Method("OnTouchLookChanged", &ControlSettingsPanel::OnTouchLookChanged);
    t.Method("OnMouseLookChanged", &ControlSettingsPanel::OnMouseLookChanged);
    t.Method("OnInvertLookChanged", &ControlSettingsPanel::OnInvertLookChanged);
    t.Method("OnButtonSizeChanged", &ControlSettingsPanel::OnButtonSizeChanged);
    t.Method("OnButtonOpacityChanged", &ControlSettingsPanel::OnButtonOpacityChanged);
    t.Method("OnLeftHandedChanged", &ControlSettingsPanel::OnLeftHandedChanged);
    t.Method("OnClickEditLayout", &ControlSettingsPanel::OnClickEditLayout);
    t.Method("OnClickReset", &ControlSettingsPanel::OnClickReset);
    t.Method("OnClickClose", &ControlSettingsPanel::OnClickClose);
}

namespace {

// Setting the value without notification keeps ShowStored from raising the slider's change event,
// which would lead back into Store and ShowStored.
void Show(Slider* slider, float value) {
    if (slider) slider->SetValueWithoutNotify(value);
}
void Show(Toggle* toggle, bool value) {
    if (toggle) toggle->SetIsOnWithoutNotify(value);
}
void Label(Text* text, const char* format, float value) {
    if (!text) return;
    // snprintf cuts a longer text to 31 characters and always ends it with a null, so the buffer
    // cannot overflow.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, static_cast<double>(value));
    text->text = buffer;
}

}  // namespace

// Reloads on every enable, so changes made while the panel was off are shown.
void ControlSettingsPanel::OnEnable() { ShowStored(); }

void ControlSettingsPanel::ShowStored() {
    const ControlSettings::Values v = ControlSettings::Load();
    Show(TouchLookSlider.get(), v.touchSensitivity);
    Show(MouseLookSlider.get(), v.mouseSensitivity);
    Show(InvertLookToggle.get(), v.invertLook);
    Show(ButtonSizeSlider.get(), v.buttonScale);
    Show(ButtonOpacitySlider.get(), v.buttonOpacity);
    Show(LeftHandedToggle.get(), v.leftHanded);
    Label(TouchLookValue.get(), "%.1f", v.touchSensitivity);
    Label(MouseLookValue.get(), "%.2f", v.mouseSensitivity);
    // Scales are shown as percentages: 0.85 becomes 85 and prints as "85%", the doubled sign in
    // the format giving one.
    Label(ButtonSizeValue.get(), "%.0f%%", v.buttonScale * 100.0f);
    Label(ButtonOpacityValue.get(), "%.0f%%", v.buttonOpacity * 100.0f);
}

void ControlSettingsPanel::OnTouchLookChanged(float value) {
    ControlSettings::Store(ControlSettings::kTouchSensitivity, value);
    ShowStored();
}
void ControlSettingsPanel::OnMouseLookChanged(float value) {
    ControlSettings::Store(ControlSettings::kMouseSensitivity, value);
    ShowStored();
}
// No ShowStored here: a toggle has no value label, and 0 or 1 cannot be altered by the clamp, so
// the widget already shows what was stored.
void ControlSettingsPanel::OnInvertLookChanged(bool value) {
    ControlSettings::Store(ControlSettings::kInvertLook, value ? 1.0f : 0.0f);
}
void ControlSettingsPanel::OnButtonSizeChanged(float value) {
    ControlSettings::Store(ControlSettings::kButtonScale, value);
    ShowStored();
}
void ControlSettingsPanel::OnButtonOpacityChanged(float value) {
    ControlSettings::Store(ControlSettings::kButtonOpacity, value);
    ShowStored();
}
void ControlSettingsPanel::OnLeftHandedChanged(bool value) {
    ControlSettings::Store(ControlSettings::kLeftHanded, value ? 1.0f : 0.0f);
}

void ControlSettingsPanel::OnClickEditLayout() {
    if (GameObject* editor = LayoutEditor.get()) editor->SetActive(true);
}

void ControlSettingsPanel::OnClickReset() {
    // Reset also applies the defaults to the live controls, which leaves only the panel's own
    // widgets to refresh.
    ControlSettings::Reset();
    ShowStored();
}

void ControlSettingsPanel::OnClickClose() {
    // The editor's own active state is cleared as well, so an editor left open neither outlasts
    // the panel nor comes back with it.
    if (GameObject* editor = LayoutEditor.get()) editor->SetActive(false);
    gameObject()->SetActive(false);
}

}  // namespace uf
