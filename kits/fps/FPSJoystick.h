#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandlers.h"

namespace uf {

class RectTransform;

// The on-screen movement stick. It sits on the rect of its touch area (the left of the screen);
// `background` is the base and `handle` the knob inside it. A finger landing in the area moves
// the base under it when `floating`, then dragging moves the knob up to `radius` canvas units
// from the base's centre; inputVector is that offset over `radius` (x sideways, z forward,
// never longer than 1). Lifting the finger puts everything back and zeroes the vector. Code
// may write inputVector too (the checkpoint walk pushes it forward).
class FPSJoystick : public Behaviour,
                    public IPointerDownHandler,
                    public IPointerUpHandler,
                    public IDragHandler,
                    public IInitializePotentialDragHandler {
    UF_OBJECT(FPSJoystick)
public:
    static FPSJoystick* Instance;

    float radius = 80.0f;
    bool floating = true;
    Ref<RectTransform> handle;
    Ref<RectTransform> background;
    glm::vec3 inputVector{0.0f};

    bool isHeld() const { return pointerId_ >= 0; }
    // Where the base rests when no finger holds it; the layout editor moves it.
    void SetRestPosition(glm::vec2 anchored);

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void CheckFields(ReadContext& ctx) const override;

private:
    void Follow(glm::vec2 screenPoint);
    void Release();

    glm::vec2 restPosition_{0.0f};
    int pointerId_ = -1;
    bool preview_ = false;  // a copy in the layout editor steers nothing
};

}  // namespace uf
