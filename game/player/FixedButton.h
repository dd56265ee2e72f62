#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandlers.h"

namespace uf {

// A press-and-hold state for a widget: Pressed from the pointer going down on it until it goes up.
class FixedButton : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
    UF_OBJECT(FixedButton)
public:
    bool Pressed = false;

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
};

}  // namespace uf
