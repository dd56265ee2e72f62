#pragma once
#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/Transform.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiRect.h"

namespace uf {

// The transform of a widget: a rectangle placed inside its parent's rectangle by anchors (as
// fractions of the parent), a pivot (as a fraction of itself), an offset of the pivot from the
// anchors and a size beyond the anchors' span. Layout honours localScale (x, y) about the pivot;
// localPosition and rotation play no part in it.
class RectTransform : public Transform {
    UF_OBJECT(RectTransform)
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Absent when no canvas holds this object.
    std::optional<UiFrame> ScreenFrame() const;
    std::optional<UiRect> ScreenRect() const;
    // The rect in its own units, relative to the pivot (absent without a canvas).
    std::optional<UiRect> rect() const;
    // A screen point in this rect's units, relative to its pivot.
    std::optional<glm::vec2> ScreenToLocal(glm::vec2 screenPoint) const;
    // Moves the pivot onto a screen point by changing anchoredPosition (a joystick knob under a
    // finger); false, changing nothing, without a canvas.
    bool SetPivotScreenPosition(glm::vec2 screenPoint);
};

}  // namespace uf
