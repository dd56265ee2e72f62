/*
 * Holds the components of one scene object and finds them by C++ type on the object itself, up its
 * parent chain or down its subtree. The object owns its components; its Transform links it to
 * parents and children, so searches up and down step from transform to game object and back. The
 * two child searches share one depth-first walk and differ in whether their callback stops it. The
 * Component versions of these templates forward to the owning object.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/core/Component.h"
#include "engine/core/TagName.h"

namespace uf {

class Scene;
class Transform;

class GameObject final : public Object {
    UF_OBJECT(GameObject)
public:
    ~GameObject() override;

    // A new active object at the root of the active scene, with its transform.
    static GameObject* Create(const std::string& name = "GameObject");
    // The first active object with this name, across the loaded scenes; a name with '/'
    // is a path from a root object.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    std::string name = "GameObject";
    TagName tag = "Untagged";
    int layer = 0;
    bool isStatic = false;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool CompareTag(const std::string& other) const { return tag == other; }

    Component* AddComponent(const TypeInfo& type);
    // The cast is unchecked: it relies on the component made for T::StaticType() being a T.
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(T::StaticType()));
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    Component* GetComponent(const TypeInfo& type) const;

    template <class T>
    T* GetComponent() const {
        // dynamic_cast lets T be a base class too; the first match in component order wins.
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

private:
    friend class Engine;
    friend class Transform;
    GameObject() = default;
    template <class Fn>
    bool VisitDepthFirst(bool includeInactive, const Fn& fn) const;

    Transform* transform_ = nullptr;  // also the first entry of components_
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    // Starts false although activeSelf_ starts true, so a walk that skips inactive objects passes
    // over a new object until this is set.
    bool activeInHierarchy_ = false;
    // Growth moves only the owning pointers, so a raw Component* stays good until its entry is
    // removed.
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace uf

#include "engine/core/Transform.h"

namespace uf {

// Visits the object before its children, in child order, and stops as soon as fn returns true,
// which is passed up through the levels above. An inactive object ends its branch, children
// included, unless includeInactive is set. The body needs Transform complete, hence the include
// between the class and the templates.
template <class Fn>
bool GameObject::VisitDepthFirst(bool includeInactive, const Fn& fn) const {
    if (!includeInactive && !activeInHierarchy_) return false;
    if (fn(*this)) return true;
    for (int i = 0; i < transform_->childCount(); ++i)
        if (transform_->GetChild(i)->gameObject()->VisitDepthFirst(includeInactive, fn)) return true;
    return false;
}

// The search begins with this object and goes on to the root; activity is not checked on the way.
template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* found = t->gameObject()->template GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* result = nullptr;
    VisitDepthFirst(includeInactive, [&](const GameObject& go) {
        result = go.GetComponent<T>();
        return result != nullptr;
    });
    return result;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    // Returning false keeps the walk going, so an object's matches are added before those of its
    // children.
    VisitDepthFirst(includeInactive, [&](const GameObject& go) {
        for (T* t : go.GetComponents<T>()) out.push_back(t);
        return false;
    });
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace uf
