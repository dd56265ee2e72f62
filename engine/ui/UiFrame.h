#pragma once
#include <glm/vec2.hpp>

#include "engine/ui/UiRect.h"

namespace uf {

// Where a widget sits on the screen: its rect in its own units around its pivot, and how its
// units map to screen pixels (the canvas scale times every scale on the way down).
struct UiFrame {
    glm::vec2 origin{0.0f};  // the pivot, in screen pixels
    glm::vec2 scale{1.0f};   // screen pixels per local unit
    UiRect local;            // the rect, relative to the pivot, in local units

    glm::vec2 ToScreen(glm::vec2 localPoint) const { return origin + scale * localPoint; }
    glm::vec2 ToLocal(glm::vec2 screenPoint) const {
        const glm::vec2 d = screenPoint - origin;
        return {scale.x != 0.0f ? d.x / scale.x : 0.0f, scale.y != 0.0f ? d.y / scale.y : 0.0f};
    }
    UiRect Screen() const { return UiRect{ToScreen(local.min), ToScreen(local.max)}.Normalized(); }
};

}  // namespace uf
