#pragma once
#include "engine/base/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ValueEvents.h"

namespace uf {

class Graphic;

// An on/off switch: a click flips isOn. onValueChanged runs on every change (the new state goes
// to callbacks whose operation takes a bool). `graphic` (a check mark) shows while on.
class Toggle : public Selectable, public IPointerClickHandler {
    UF_OBJECT(Toggle)
public:
    bool isOn = true;
    ValueEvents<bool> onValueChanged;
    Ref<Graphic> graphic;

    // The operation "isOn" of event lists: notifies when the state changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    void OnPointerClick(const PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;

private:
    void ShowGraphic();
};

}  // namespace uf
