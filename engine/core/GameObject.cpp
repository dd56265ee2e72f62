/*
 * Sends creation, activation, component adding and the searches by name and tag to the current
 * Engine, while component lookup by runtime type walks the object's own list. The searches for a
 * single object return null when nothing matches.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(GameObject, Object) { t.Method("SetActive", &GameObject::SetActive); }

GameObject::~GameObject() {
    // Last added first, the transform last: a component's destructor may still read it.
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(const std::string& name) { return Engine::Current().CreateObject(name); }

GameObject* GameObject::Find(const std::string& name) {
    Engine& engine = Engine::Current();
    if (name.find('/') != std::string::npos) {
        // A path is made absolute first, so "A/B" is looked up as "/A/B"; an inactive match yields
        // null and no other object is tried.
        GameObject* go = engine.FindByPath(name[0] == '/' ? name : "/" + name);
        return go && go->activeInHierarchy() ? go : nullptr;
    }
    for (GameObject* go : engine.ObjectsInOrder(false))
        if (go->name == name) return go;
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    const std::vector<GameObject*>& found = Engine::Current().ObjectsWithTag(tag);
    return found.empty() ? nullptr : found.front();
}

// Returns a copy, so the caller's list stays as it was when the engine's own changes.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    return Engine::Current().ObjectsWithTag(tag);
}

void GameObject::SetActive(bool value) { Engine::Current().SetActive(this, value); }

Component* GameObject::AddComponent(const TypeInfo& type) { return Engine::Current().AddComponent(this, type); }

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (c->GetTypeInfo().IsA(type)) return c.get();
    return nullptr;
}

}  // namespace uf
