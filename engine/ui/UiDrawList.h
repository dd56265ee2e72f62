#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/UiDrawItem.h"

namespace uf {

class GameObject;

// The widgets of the running canvases in draw order: canvases by sortOrder then hierarchy
// order; inside a canvas, depth first in child order (a child over its parent). UiWidgetTree
// gathers the list; these are the rules it orders and picks by.
class UiDrawList {
public:
    // The topmost raycastable item containing the point, or null.
    static const UiDrawItem* Topmost(const std::vector<UiDrawItem>& items, glm::vec2 screenPoint);
    // Where an object sits in the hierarchy of the loaded scenes, comparable lexicographically.
    static std::vector<int> HierarchyKey(const GameObject* go);
};

}  // namespace uf
