/*
 * Gives each Object its own id and a shared handle whose pointer is cleared on destruction, so
 * whoever still holds the handle can tell that the object is gone.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

namespace {
std::uint64_t nextInstanceId = 1;
}

Object::Object() : instanceId_(nextInstanceId++), handle_(std::make_shared<ObjectHandle>()) {
    handle_->object = this;
}

Object::~Object() { handle_->object = nullptr; }

void Object::Destroy(Object* target, float delay) {
    // A null target or a missing engine makes this a no-op.
    if (target && Engine::HasCurrent()) Engine::Current().Destroy(target, delay);
}

void Object::DontDestroyOnLoad(Object* target) {
    if (target && Engine::HasCurrent()) Engine::Current().DontDestroyOnLoad(target);
}

const TypeInfo& Object::StaticType() {
    static TypeInfo* info = TypeBuilder<Object>::Make("Object", nullptr, nullptr);
    return *info;
}

}  // namespace uf
