#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/UiDrawItem.h"

namespace uf {

class Canvas;
class GameObject;

// The widgets of the running canvases in draw order: canvases by sortOrder then hierarchy
// order; inside a canvas, depth first in child order (a child over its parent).
class UiDrawList {
public:
    // The root canvases among these (switched on, active), sorted in draw order.
    static std::vector<Canvas*> Order(const std::vector<Canvas*>& canvases);
    // With raycastOnly, only the items that take pointers, and their colours left untinted.
    static std::vector<UiDrawItem> Build(const std::vector<Canvas*>& orderedRoots, bool raycastOnly = false);
    // The topmost raycastable item containing the point, or null.
    static const UiDrawItem* Topmost(const std::vector<UiDrawItem>& items, glm::vec2 screenPoint);
    // Where an object sits in the hierarchy of the loaded scenes, comparable lexicographically.
    static std::vector<int> HierarchyKey(const GameObject* go);
};

}  // namespace uf
