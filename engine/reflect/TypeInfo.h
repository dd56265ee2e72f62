#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/reflect/Value.h"

namespace uf {

class Object;
class FieldCodec;
class Routine;

// A field reachable by name. `address` takes the owner as the registry passes it: an Object*
// for objects (as void*), the record itself for records. Writes go through Change, since a
// field may be a value behind a setter (see TypeBuilder::Property), where `address` is for
// reading only.
struct FieldInfo {
    std::string name;
    const FieldCodec* codec = nullptr;
    std::function<void*(void*)> address;
    bool fromScene = true;  // false for read-only values shown in dumps only
    // For a value behind a setter: lets `write` change a copy, then hands the copy to the setter.
    std::function<void(void*, const std::function<void(void*)>&)> edit;

    // Lets `write` change the field's value in place (it gets the value's address).
    void Change(void* owner, const std::function<void(void*)>& write) const {
        if (edit) edit(owner, write);
        else write(address(owner));
    }
};

// A public operation callable from event lists and scripts with zero or one argument.
struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    // For ArgKind::Object: GameObject, Transform or a component type; looked up lazily, since a
    // class may take its own kind while its entry is being built.
    const TypeInfo* (*argType)() = nullptr;
    std::function<void(Object*, const Value&)> call;
};

// A routine that can be started by name.
struct RoutineInfo {
    std::string name;
    std::function<Routine(Object*)> make;
};

class TypeInfo {
public:
    std::string name;
    const TypeInfo* base = nullptr;
    bool isRecord = false;
    std::function<Object*()> create;  // set for concrete component types

    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<RoutineInfo> routines;

    bool IsA(const TypeInfo& other) const;
    bool IsComponent() const;
    bool IsTransform() const;
    bool IsGameObject() const;
    // True when this type or one of its bases is registered under `rootName`.
    bool DerivesFrom(const char* rootName) const;

    // Lookups walk from this type up through its bases.
    const FieldInfo* FindField(const std::string& fieldName) const;
    const MethodInfo* FindMethod(const std::string& methodName) const;
    const RoutineInfo* FindRoutine(const std::string& routineName) const;
    // Fields of the bases first, then this type's, in registration order.
    void ForEachField(const std::function<void(const FieldInfo&)>& fn) const;
};

// A class-wide value shown in state dumps as "Class.Field".
struct StaticInfo {
    std::string name;
    const FieldCodec* codec = nullptr;
    void* address = nullptr;
    std::function<void()> reset;  // back to the value at process start
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();
    void Add(const TypeInfo* type);
    void AddStatic(StaticInfo info);
    const TypeInfo* Find(const std::string& name) const;
    const std::map<std::string, const TypeInfo*>& Types() const { return types_; }
    const std::map<std::string, StaticInfo>& Statics() const { return statics_; }
    // Every class-wide value back to what it was at process start: a new engine run begins
    // from there, as a new process of the game would.
    void ResetStatics() const;

private:
    std::map<std::string, const TypeInfo*> types_;
    std::map<std::string, StaticInfo> statics_;
};

}  // namespace uf
