#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandlers.h"

namespace uf {

// The close button of the full-screen ad panel: a click is the viewer closing the shown ad.
// A Button's onClick cannot name a C++ call, so the button hears the click itself.
class AdPanelClose : public Behaviour, public IPointerClickHandler {
    UF_OBJECT(AdPanelClose)
public:
    void OnPointerClick(const PointerEventData& eventData) override;
    // Also an operation, for event lists and scripts.
    void Close();
};

}  // namespace uf
