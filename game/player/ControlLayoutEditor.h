#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandlers.h"

namespace uf {

class FPSTouchControls;
class RectTransform;

// The layout editor: a full-screen sheet over a preview of the touch controls. The player drags
// the joystick or any button to a new place; letting go stores it (Settings.Layout.*) and moves
// the real controls there too.
class ControlLayoutEditor : public Behaviour,
                            public IPointerDownHandler,
                            public IPointerUpHandler,
                            public IDragHandler,
                            public IInitializePotentialDragHandler {
    UF_OBJECT(ControlLayoutEditor)
public:
    Ref<FPSTouchControls> Preview;

    // The name of the control being dragged, or empty.
    const std::string& dragging() const { return dragging_; }

    void OnEnable() override;
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnClickDone();

private:
    glm::vec2 PlaceUnder(glm::vec2 screenPoint) const;

    std::string dragging_;
    Ref<RectTransform> rect_;
    glm::vec2 grab_{0.0f};  // the pointer's offset from the control's place, canvas units
};

}  // namespace uf
