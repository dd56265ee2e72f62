/*
 * Lets a finger drag the controls of a preview and stores where each is dropped. OnPointerDown
 * picks a control and keeps its name, rect and grab offset; OnDrag moves it in the preview, and
 * OnPointerUp stores the final place and ends the pick. An empty name or a null rect means nothing
 * is held, and dragging or releasing then does nothing.
 */
#include "game/player/ControlLayoutEditor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/player/ControlSettings.h"
#include "kits/fps/FPSTouchControls.h"

namespace uf {

UF_REGISTER(ControlLayoutEditor, Behaviour) {
    t.Field("Preview", &ControlLayoutEditor::Preview);
    t.Method("OnClickDone", &ControlLayoutEditor::OnClickDone);
}

namespace {

// Gives no value when the parent is not a RectTransform or cannot convert the point; callers must
// test for that.
std::optional<glm::vec2> InParent(const RectTransform& rect, glm::vec2 screenPoint) {
    const auto* parent = dynamic_cast<const RectTransform*>(rect.parent());
    return parent ? parent->ScreenToLocal(screenPoint) : std::nullopt;
}

}  // namespace

void ControlLayoutEditor::OnEnable() { ControlSettings::ApplyAll(); }

// Without the threshold a drag starts at the first movement, so small adjustments are possible.
void ControlLayoutEditor::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void ControlLayoutEditor::OnPointerDown(const PointerEventData& eventData) {
    // The old pick is dropped first, so a press that hits no control leaves nothing to drag.
    dragging_.clear();
    rect_ = nullptr;
    const FPSTouchControls* preview = Preview.get();
    if (!preview) return;
    const auto& controls = preview->controls();
    // The topmost control under the finger: the last one drawn.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        RectTransform* rect = it->rect.get();
        const auto screen = rect ? rect->ScreenRect() : std::nullopt;
        const auto local = rect ? InParent(*rect, eventData.position) : std::nullopt;
        if (!screen || !local || !screen->Normalized().Contains(eventData.position)) continue;
        dragging_ = it->object->name;
        rect_ = rect;
        // Keeps the control from jumping to the finger: anchored at (100, 50) and grabbed at (90,
        // 45), the offset is (10, 5), and a finger at (120, 45) later puts it at (130, 50).
        grab_ = rect->anchoredPosition - *local;
        return;
    }
}

glm::vec2 ControlLayoutEditor::PlaceUnder(glm::vec2 screenPoint) const {
    const RectTransform* rect = rect_.get();
    const auto local = rect ? InParent(*rect, screenPoint) : std::nullopt;
    const glm::vec2 anchored = local ? *local + grab_ : glm::vec2(0.0f);
    const bool mirrored = Preview && Preview->mirrored;
    // Places are kept for the unmirrored layout, so in a mirrored preview (130, 50) becomes (-130,
    // 50).
    return mirrored ? glm::vec2(-anchored.x, anchored.y) : anchored;
}

void ControlLayoutEditor::OnDrag(const PointerEventData& eventData) {
    FPSTouchControls* preview = Preview.get();
    if (dragging_.empty() || !rect_ || !preview) return;
    preview->SetPlace(dragging_, PlaceUnder(eventData.position));
}

void ControlLayoutEditor::OnPointerUp(const PointerEventData& eventData) {
    if (dragging_.empty() || !rect_) return;
    // Storing happens only on release, from the release position itself, so it does not depend on
    // a last OnDrag.
    ControlSettings::StorePlace(dragging_, PlaceUnder(eventData.position));
    dragging_.clear();
    rect_ = nullptr;
}

void ControlLayoutEditor::OnClickDone() { gameObject()->SetActive(false); }

}  // namespace uf
