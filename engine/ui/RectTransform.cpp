/*
 * Finds where a widget lies on the screen and can place its pivot at a screen point. The queries
 * keep no result: they go through UiLayout, which works the frame out afresh from the root canvas
 * down, and an empty frame becomes an empty answer.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"

namespace uf {

UF_REGISTER(RectTransform, Transform) {
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("pivot", &RectTransform::pivot);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition);
    t.Field("sizeDelta", &RectTransform::sizeDelta);
}

std::optional<UiFrame> RectTransform::ScreenFrame() const { return UiLayout::FrameOf(gameObject()); }

std::optional<UiRect> RectTransform::ScreenRect() const {
    const auto frame = ScreenFrame();
    return frame ? std::optional<UiRect>(frame->Screen()) : std::nullopt;
}

std::optional<UiRect> RectTransform::rect() const {
    const auto frame = ScreenFrame();
    return frame ? std::optional<UiRect>(frame->local) : std::nullopt;
}

std::optional<glm::vec2> RectTransform::ScreenToLocal(glm::vec2 screenPoint) const {
    const auto frame = ScreenFrame();
    return frame ? std::optional<glm::vec2>(frame->ToLocal(screenPoint)) : std::nullopt;
}

bool RectTransform::SetPivotScreenPosition(glm::vec2 screenPoint) {
    const Canvas* root = UiLayout::RootCanvasOf(gameObject());
    // The root canvas takes its frame from RootFrame, not from anchors, so an offset written there
    // would not move it.
    if (!root || root->gameObject() == gameObject() || !parent()) return false;
    const auto parentFrame = UiLayout::FrameOf(parent()->gameObject());
    if (!parentFrame) return false;
    // Inverts the origin formula of UiLayout::ChildFrame. With a parent origin of x 400, scale 2
    // and anchor reference 10, screen x 500 is 50 in parent units, so the offset becomes 40.
    anchoredPosition = parentFrame->ToLocal(screenPoint) - UiLayout::AnchorReference(*parentFrame, *this);
    return true;
}

}  // namespace uf
