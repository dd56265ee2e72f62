#pragma once
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/HierarchyVersion.h"

namespace uf {

// A component of type T looked up on an object once and kept (or its absence kept) until the
// object tree changes: for behaviours that reach a sibling component every frame.
template <class T>
class CachedComponent {
public:
    T* Get(const GameObject& go) {
        if (version_ != HierarchyVersion::Current() || owner_ != &go) {
            found_ = go.GetComponent<T>();
            owner_ = &go;
            version_ = HierarchyVersion::Current();
        }
        return found_.get();
    }

private:
    Ref<T> found_;
    const GameObject* owner_ = nullptr;
    std::uint64_t version_ = 0;
};

}  // namespace uf
