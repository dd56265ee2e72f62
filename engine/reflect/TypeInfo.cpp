/*
 * Answers questions about registered types by walking the chain of base pointers, and keeps the
 * process-wide tables of types and class-wide values. Member lookups start at the type itself and
 * stop at the first match, so a derived member hides a base member of the same name. They return
 * pointers into the entry's vectors, so adding members later can invalidate them.
 */
#include "engine/reflect/TypeInfo.h"

namespace uf {

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "none";
        case ArgKind::Bool: return "bool";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::String: return "string";
        case ArgKind::Object: return "object reference";
    }
    return "?";
}

// Compares addresses, so it relies on each type having a single TypeInfo. A type counts as its own
// kind.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

// The object model's roots are known here by their registered names, which are unique, so the
// registry needs nothing from the object model built on it.
bool TypeInfo::DerivesFrom(const char* rootName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t->name == rootName) return true;
    return false;
}

bool TypeInfo::IsComponent() const { return DerivesFrom("Component"); }
bool TypeInfo::IsTransform() const { return DerivesFrom("Transform"); }
bool TypeInfo::IsGameObject() const { return DerivesFrom("GameObject"); }

const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& methodName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const MethodInfo& m : t->methods)
            if (m.name == methodName) return &m;
    return nullptr;
}

const RoutineInfo* TypeInfo::FindRoutine(const std::string& routineName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const RoutineInfo& r : t->routines)
            if (r.name == routineName) return &r;
    return nullptr;
}

// Unlike FindField it hides nothing: a name used in both a base and a derived type is visited
// twice.
void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& fn) const {
    if (base) base->ForEachField(fn);
    for (const FieldInfo& f : fields) fn(f);
}

// Created on first use, so types registering during static initialization find it ready whatever
// the order of source files.
TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

// Keeps the pointer without owning it; a second type under the same name replaces the first.
void TypeRegistry::Add(const TypeInfo* type) { types_[type->name] = type; }

void TypeRegistry::AddStatic(StaticInfo info) {
    std::string key = info.name;
    statics_[key] = std::move(info);
}

// Can be const because the resets write through their captured pointers, not into the table.
void TypeRegistry::ResetStatics() const {
    for (const auto& [name, info] : statics_)
        if (info.reset) info.reset();
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second;
}

}  // namespace uf
