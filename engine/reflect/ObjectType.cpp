// Object is the root of every registered type; its entry lives with the registry so that the
// object model below it needs none of the registry's builders.
#include "engine/base/Object.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

const TypeInfo& Object::StaticType() {
    static TypeInfo* info = TypeBuilder<Object>::Make("Object", nullptr, nullptr);
    return *info;
}

}  // namespace uf
