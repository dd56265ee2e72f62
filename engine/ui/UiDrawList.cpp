/*
 * Supplies the ordering key for objects in the hierarchy and picks the topmost item under a point.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace uf {

std::vector<int> UiDrawList::HierarchyKey(const GameObject* go) {
    std::vector<int> key;
    for (const Transform* t = go->transform(); t; t = t->parent()) key.push_back(t->GetSiblingIndex());
    const Engine& engine = Engine::Current();
    const auto& scenes = engine.LoadedScenes();
    int sceneIndex = static_cast<int>(scenes.size());  // surviving objects come after the loaded scenes
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].get() == go->scene()) sceneIndex = static_cast<int>(i);
    // Indices were gathered from the object up, so the scene goes last and the reversal puts it
    // first. Child 1 of root 2 in scene 0 gives {0, 2, 1}; its parent's {0, 2} is a prefix and
    // sorts before it.
    key.push_back(sceneIndex);
    std::reverse(key.begin(), key.end());
    return key;
}

const UiDrawItem* UiDrawList::Topmost(const std::vector<UiDrawItem>& items, glm::vec2 screenPoint) {
    // Later items are drawn on top, so the first hit from the back wins.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->raycastable && it->rect.Contains(screenPoint)) return &*it;
    return nullptr;
}

}  // namespace uf
