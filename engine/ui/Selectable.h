#pragma once
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/Codecs.h"
#include "engine/ui/PointerHandlers.h"

namespace uf {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

UF_ENUM(SelectionState, {"Normal", (int)SelectionState::Normal}, {"Highlighted", (int)SelectionState::Highlighted},
        {"Pressed", (int)SelectionState::Pressed}, {"Disabled", (int)SelectionState::Disabled});

// A widget the player works (button, toggle, slider). It tints its target graphic by state:
// disabled when it or a canvas group above is not interactable, pressed while a pointer that
// went down on it is over it, highlighted while a pointer is over it, normal otherwise. Without
// a targetGraphic it drives the Image on its own object.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
    UF_OBJECT(Selectable)
public:
    bool interactable = true;
    Color normalColor = Color::White();
    Color highlightedColor{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
    Color pressedColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
    Color disabledColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 0.5f};
    Ref<Graphic> targetGraphic;

    // Its own flag and every canvas group above it.
    bool IsInteractable() const;
    void SetInteractable(bool value);
    SelectionState CurrentState() const;
    Color CurrentTint() const;
    // The same when the canvas groups above this object are already known to allow (or not)
    // interaction: the draw walk has them at hand.
    Color TintWhenGroupsAllow(bool groupsInteractable) const;
    // targetGraphic, or the Image on this object when none is set.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerEnter(const PointerEventData& eventData) override;
    void OnPointerExit(const PointerEventData& eventData) override;

protected:
    // Active, enabled and interactable: what a click or a drag needs.
    bool CanBeWorked() const;

private:
    void ClaimTargetGraphic();
    SelectionState StateWhenInteractable(bool interactableNow) const;
    Color TintFor(SelectionState state) const;
    std::vector<int> pointersDown_;
    std::vector<int> pointersInside_;
};

}  // namespace uf
