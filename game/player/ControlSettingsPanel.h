#pragma once
#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class GameObject;
class Slider;
class Text;
class Toggle;

// The control settings panel, opened from the main menu and the pause screen: look sensitivity
// for touch and for the mouse, invert look, the on-screen buttons' size and opacity, the
// left-handed layout, the layout editor and a reset. Every change is stored and applied at once.
class ControlSettingsPanel : public Behaviour {
    UF_OBJECT(ControlSettingsPanel)
public:
    Ref<Slider> TouchLookSlider;
    Ref<Slider> MouseLookSlider;
    Ref<Toggle> InvertLookToggle;
    Ref<Slider> ButtonSizeSlider;
    Ref<Slider> ButtonOpacitySlider;
    Ref<Toggle> LeftHandedToggle;
    Ref<Text> TouchLookValue;
    Ref<Text> MouseLookValue;
    Ref<Text> ButtonSizeValue;
    Ref<Text> ButtonOpacityValue;
    Ref<GameObject> LayoutEditor;

    void OnTouchLookChanged(float value);
    void OnMouseLookChanged(float value);
    void OnInvertLookChanged(bool value);
    void OnButtonSizeChanged(float value);
    void OnButtonOpacityChanged(float value);
    void OnLeftHandedChanged(bool value);
    void OnClickEditLayout();
    void OnClickReset();
    void OnClickClose();

    void OnEnable() override;

private:
    void ShowStored();
};

}  // namespace uf
