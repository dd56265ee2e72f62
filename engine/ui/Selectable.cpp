/*
 * Keeps track of which pointers are down on a widget and which are over it, and derives its state
 * and tint from those two lists on request. No state is stored, so a change to the interactable
 * flag or to a canvas group shows at the next query. The widget registers itself as the tint
 * source of its graphic instead of writing colours into it. Subclasses that override Awake,
 * OnEnable or the pointer handlers need to call the base versions to keep this working.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiCast.h"

namespace uf {

UF_REGISTER(Selectable, Behaviour) {
    t.Field("interactable", &Selectable::interactable);
    t.Field("normalColor", &Selectable::normalColor);
    t.Field("highlightedColor", &Selectable::highlightedColor);
    t.Field("pressedColor", &Selectable::pressedColor);
    t.Field("disabledColor", &Selectable::disabledColor);
    t.Field("targetGraphic", &Selectable::targetGraphic);
    // Shares its name with the field above: the field entry refers to the member itself, this one
    // to the setter.
    t.Method("interactable", &Selectable::SetInteractable);
}

namespace {

// Keeps ids unique, so that a single erase undoes repeated events from the same pointer.
void AddOnce(std::vector<int>& ids, int id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

bool Has(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::EffectiveFor(gameObject()).interactable; }

void Selectable::SetInteractable(bool value) { interactable = value; }

bool Selectable::CanBeWorked() const { return isActiveAndEnabled() && IsInteractable(); }

SelectionState Selectable::StateWhenInteractable(bool interactableNow) const {
    if (!interactableNow) return SelectionState::Disabled;
    // The same pointer must be in both lists. If pointer 1 went down here and slid off while
    // pointer 2 merely hovers, the result is Highlighted; when pointer 1 returns still down, it is
    // Pressed again.
    for (int id : pointersDown_)
        if (Has(pointersInside_, id)) return SelectionState::Pressed;
    return pointersInside_.empty() ? SelectionState::Normal : SelectionState::Highlighted;
}

SelectionState Selectable::CurrentState() const { return StateWhenInteractable(IsInteractable()); }

Color Selectable::TintFor(SelectionState state) const {
    switch (state) {
        case SelectionState::Highlighted: return highlightedColor;
        case SelectionState::Pressed: return pressedColor;
        case SelectionState::Disabled: return disabledColor;
        case SelectionState::Normal: break;
    }
    return normalColor;
}

Color Selectable::CurrentTint() const { return TintFor(CurrentState()); }

// Skips the group lookup of IsInteractable but still applies the widget's own flag.
Color Selectable::TintWhenGroupsAllow(bool groupsInteractable) const {
    return TintFor(StateWhenInteractable(interactable && groupsInteractable));
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return UiFind<Image>(*gameObject());
}

// Passing null falls back to the Image on this object, which is then claimed in its place.
void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic = graphic;
    ClaimTargetGraphic();
}

void Selectable::ClaimTargetGraphic() {
    if (Graphic* g = TargetGraphic()) g->SetTintSource(this);
}

void Selectable::Awake() { ClaimTargetGraphic(); }
// Claiming again on enable picks up an Image added, or a targetGraphic assigned directly, since
// the last claim.
void Selectable::OnEnable() { ClaimTargetGraphic(); }

// Pointers that were on it are forgotten: it comes back in its normal state.
void Selectable::OnDisable() {
    pointersDown_.clear();
    pointersInside_.clear();
}

void Selectable::OnPointerDown(const PointerEventData& e) { AddOnce(pointersDown_, e.pointerId); }
// Taken out wherever the pointer is lifted; whether it is still over the widget is left to the
// enter and exit events.
void Selectable::OnPointerUp(const PointerEventData& e) { std::erase(pointersDown_, e.pointerId); }
void Selectable::OnPointerEnter(const PointerEventData& e) { AddOnce(pointersInside_, e.pointerId); }
void Selectable::OnPointerExit(const PointerEventData& e) { std::erase(pointersInside_, e.pointerId); }

}  // namespace uf
