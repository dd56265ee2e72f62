/*
 * Edits a scene's ordered list of root objects and bumps HierarchyVersion with each edit.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace uf {

int Scene::RootIndexOf(const GameObject* go) const {
    auto it = std::find(roots_.begin(), roots_.end(), go);
    return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

void Scene::MoveRoot(GameObject* go, int index) {
    RemoveRoot(go);
    // The index counts without go: moving A to 2 in A, B, C leaves B, C and gives B, C, A.
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(roots_.size())));
    roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(at), go);
    HierarchyVersion::Bump();
}

void Scene::RemoveRoot(const GameObject* go) {
    std::erase(roots_, go);
    HierarchyVersion::Bump();
}

}  // namespace uf
