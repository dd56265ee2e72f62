#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace uf {

// The first component of type T on an active object of the loaded scenes (in hierarchy order).
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* go : Engine::Current().ObjectsInOrder(includeInactive))
        for (const auto& c : go->Components())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    for (GameObject* go : Engine::Current().ObjectsInOrder(includeInactive))
        for (const auto& c : go->Components())
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    return found;
}

}  // namespace uf
