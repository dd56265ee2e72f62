#pragma once
#include <memory>

namespace uf {

class Object;

// Shared by every handle to one object; cleared when the object is destroyed for real.
struct ObjectHandle {
    Object* object = nullptr;
};

// A weak handle to an engine object. Once the target has been destroyed it reads as absent,
// never as a dangling pointer.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U>
    Ref(const Ref<U>& other) : handle_(other.Handle()), ptr_(other.Raw()) {}

    Ref& operator=(T* target) {
        Reset(target);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset(nullptr);
        return *this;
    }

    T* get() const { return handle_ && handle_->object ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return get() == other.get();
    }

    const std::shared_ptr<ObjectHandle>& Handle() const { return handle_; }
    T* Raw() const { return ptr_; }

private:
    void Reset(T* target);
    std::shared_ptr<ObjectHandle> handle_;
    T* ptr_ = nullptr;
};

}  // namespace uf

#include "engine/base/Object.h"

namespace uf {

template <class T>
void Ref<T>::Reset(T* target) {
    ptr_ = target;
    handle_ = target ? static_cast<const Object*>(target)->Handle() : nullptr;
}

}  // namespace uf
