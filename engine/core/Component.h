#pragma once
#include <string>
#include <vector>

#include "engine/base/Object.h"

namespace uf {

class GameObject;
class ReadContext;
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

    // After a scene file's fields are all read (overrides included): report faults that no single
    // field shows (a state named by a transition but never defined, a sound that does not
    // exist) with ctx.Error, so the loader and the checker refuse the file with their place.
    virtual void CheckFields(ReadContext& /*ctx*/) const {}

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
