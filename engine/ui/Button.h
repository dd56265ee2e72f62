#pragma once
#include "engine/reflect/CustomEvents.h"
#include "engine/ui/Selectable.h"

namespace uf {

// Runs onClick when a pointer that went down on it comes up over it, while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
    UF_OBJECT(Button)
public:
    CustomEvents onClick;

    // What a click does; nothing while it cannot be worked.
    void Click();
    void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace uf
