#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace uf {

// The first component of type T on an active object of the loaded scenes (in hierarchy order).
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    Engine::Current().ForEachObject([&](GameObject& go) {
        if (found) return;
        for (const auto& c : go.Components())
            if (auto* t = dynamic_cast<T*>(c.get())) { found = t; return; }
    }, includeInactive);
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    Engine::Current().ForEachObject([&](GameObject& go) {
        for (const auto& c : go.Components())
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    }, includeInactive);
    return found;
}

}  // namespace uf
