/*
 * Stores a scene's identity and its ordered root objects; the engine adds roots as a friend, while
 * other code reads or reorders them.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/HierarchyVersion.h"

namespace uf {

class GameObject;

// A loaded scene: its root objects in hierarchy order.
class Scene {
public:
    std::string name;
    std::string path;
    int buildIndex = -1;

    const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
    int RootIndexOf(const GameObject* go) const;
    void MoveRoot(GameObject* go, int index);

private:
    friend class Engine;
    void AddRoot(GameObject* go) {
        roots_.push_back(go);
        HierarchyVersion::Bump();
    }
    void RemoveRoot(const GameObject* go);
    // Plain pointers: the scene itself deletes none of these objects.
    std::vector<GameObject*> roots_;
};

}  // namespace uf
