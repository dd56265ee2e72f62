#pragma once
#include <optional>

#include <glm/vec2.hpp>

#include "engine/ui/UiFrame.h"

namespace uf {

class Canvas;
class GameObject;
class RectTransform;
class Transform;

// Widget layout, top-down from a root canvas. An object between a canvas and a widget that has
// a plain Transform passes its parent's rectangle through unchanged.
class UiLayout {
public:
    // The outermost canvas holding this object (itself included), or null.
    static Canvas* RootCanvasOf(const GameObject* go);
    // The frame of this object, absent when no canvas holds it.
    static std::optional<UiFrame> FrameOf(const GameObject* go);
    // The frame of a child laid out inside its parent's frame.
    static UiFrame ChildFrame(const UiFrame& parent, const Transform& child);
    // The same with the child's rect transform already found (null: a plain transform).
    static UiFrame ChildFrame(const UiFrame& parent, const RectTransform* child);
    // The point of the parent's rect the child's anchoredPosition is measured from, in the
    // parent's units.
    static glm::vec2 AnchorReference(const UiFrame& parent, const RectTransform& child);
};

}  // namespace uf
