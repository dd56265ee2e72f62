#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"

namespace uf {

// Something an operation cannot do without: the target, or null after an error naming the
// owner and what is missing, so that the operation ends there.
template <class T>
T* RequiredRef(T* target, const Component& owner, const std::string& what) {
    if (target) return target;
    Debug::LogError(owner.GetTypeInfo().name + " on '" + owner.name() + "': " + what + " is not set");
    return nullptr;
}

template <class T>
T* RequiredRef(const Ref<T>& ref, const Component& owner, const std::string& what) {
    return RequiredRef(ref.get(), owner, what);
}

}  // namespace uf
