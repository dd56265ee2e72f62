#pragma once
#include <string>

#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/reflect/TypeInfo.h"

namespace uf {

// Something an operation cannot do without: the target, or null after an error naming the owner
// and what is missing, so that the operation ends there (game code throws nothing).
template <class T>
T* Required(T* target, const Component& owner, const std::string& what) {
    if (target) return target;
    Debug::LogError(owner.GetTypeInfo().name + " on '" + owner.name() + "': " + what + " is not set");
    return nullptr;
}

template <class T>
T* Required(const Ref<T>& ref, const Component& owner, const std::string& what) {
    return Required(ref.get(), owner, what);
}

}  // namespace uf
