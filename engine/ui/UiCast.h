#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"

namespace uf {

// Components as registered widget types, by their type entries. dynamic_cast compares type
// names here and costs far more; these run for every widget on every routing pass.
template <class T>
T* UiCast(Component* c) {
    return c && c->GetTypeInfo().IsA(T::StaticType()) ? static_cast<T*>(c) : nullptr;
}

template <class T>
const T* UiCast(const Component* c) {
    return c && c->GetTypeInfo().IsA(T::StaticType()) ? static_cast<const T*>(c) : nullptr;
}

// The first component of the type on the object, or null.
template <class T>
T* UiFind(const GameObject& go) {
    for (const auto& c : go.Components())
        if (T* t = UiCast<T>(c.get())) return t;
    return nullptr;
}

}  // namespace uf
