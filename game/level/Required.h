#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"

namespace uf {

// A reference the operation cannot do without: the target, or null after an error naming the
// owner and the field, so that the operation ends there.
template <class T>
T* Required(const Ref<T>& ref, const Component& owner, const std::string& field) {
    if (T* target = ref.get()) return target;
    Debug::LogError(owner.GetTypeInfo().name + " on '" + owner.name() + "': " + field + " is not set");
    return nullptr;
}

}  // namespace uf
