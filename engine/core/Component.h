#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace uf {

class GameObject;
class Transform;

// Something that lives on a game object. Lookups forward to the object.
class Component : public Object {
    UF_OBJECT(Component)
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

protected:
    // Called once the component sits on its object, before Awake; built-in types that own
    // engine-side resources hook in here.
    virtual void OnAttached() {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
};

}  // namespace uf
