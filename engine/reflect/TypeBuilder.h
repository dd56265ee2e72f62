/*
 * Builds the registry entry of a class from its member pointers, turning each into a type-erased
 * function that takes an untyped owner. Make creates the entry, lets the bind function add members
 * through chained calls, and only then puts it in the registry. ArgTraits links a method's C++
 * parameter type to the ArgKind that event data is converted to. The stored functions cast without
 * checking, so the owner must really be a C and the Value must have the declared kind.
 */
#pragma once
#include <string>
#include <type_traits>

#include "engine/reflect/Codecs.h"
#include "engine/reflect/TypeInfo.h"

namespace uf {

class Object;
class Component;
class Routine;

namespace detail {

// Left undefined on purpose of the specializations below: a method with any other parameter type
// does not compile.
template <class A>
struct ArgTraits;
template <>
struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static constexpr const TypeInfo* (*Type)() = nullptr;
    static bool From(const Value& v) { return v.b; }
};
template <>
struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static constexpr const TypeInfo* (*Type)() = nullptr;
    static int From(const Value& v) { return v.i; }
};
template <>
struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static constexpr const TypeInfo* (*Type)() = nullptr;
    static float From(const Value& v) { return v.f; }
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static constexpr const TypeInfo* (*Type)() = nullptr;
    // Returns a reference into the Value, which must therefore outlive the call.
    static const std::string& From(const Value& v) { return v.s; }
};
template <class T>
struct ArgTraits<T*> {
    static constexpr ArgKind kind = ArgKind::Object;
    // Stored as a function and not called during registration. A class may take a pointer to its
    // own type, and its StaticType would then be entered again while its static entry is still
    // being initialized.
    static const TypeInfo* Lookup() { return &T::StaticType(); }
    static constexpr const TypeInfo* (*Type)() = &Lookup;
    static T* From(const Value& v) { return static_cast<T*>(v.object.get()); }
};

// Strips the reference first, then const, so const std::string& and std::string share one
// specialization.
template <class A>
using ArgOf = ArgTraits<std::remove_cv_t<std::remove_reference_t<A>>>;

}  // namespace detail

// Fills a TypeInfo from the class's registration function (see UF_REGISTER).
template <class C>
class TypeBuilder {
public:
    // C must be a complete type here. `bind` may be null for a type with no members to register.
    static TypeInfo* Make(const char* name, const TypeInfo* base, void (*bind)(TypeBuilder<C>&)) {
        auto* info = new TypeInfo();  // lives for the process, like the class itself
        info->name = name;
        info->base = base;
        info->isRecord = !std::is_base_of_v<Object, C>;
        // Abstract types, types without a default constructor and types that are not components
        // keep an empty `create`.
        if constexpr (std::is_base_of_v<Component, C> && !std::is_abstract_v<C> && std::is_default_constructible_v<C>)
            info->create = []() -> Object* { return new C(); };
        TypeBuilder builder(*info);
        // The name has to be set before this, since Static builds its key from it.
        if (bind) bind(builder);
        TypeRegistry::Instance().Add(info);
        return info;
    }

    template <class T>
    TypeBuilder& Field(const char* name, T C::*member) {
        info_.fields.push_back({name, &CodecFor<T>(), Address(member), true, {}});
        return *this;
    }
    // A value behind a getter and a setter, read and written as a field is: every write from
    // scene data, events or copies goes through the setter.
    template <class T>
    TypeBuilder& Property(const char* name, const T& (C::*get)() const, void (C::*set)(const T&)) {
        // Of goes from void* through Object*, which a record cannot do.
        static_assert(std::is_base_of_v<Object, C>, "properties are for objects");
        FieldInfo field;
        field.name = name;
        field.codec = &CodecFor<T>();
        // The getter returns a const reference, so the const_cast only fits the signature; writes
        // belong in `edit`.
        field.address = [get](void* owner) -> void* { return const_cast<T*>(&(Of(owner)->*get)()); };
        field.edit = [get, set](void* owner, const std::function<void(void*)>& write) {
            C* self = Of(owner);
            // Works on a copy, so the stored value is untouched until the setter runs. The setter
            // is called even if `write` changed nothing.
            T value = (self->*get)();
            write(&value);
            (self->*set)(value);
        };
        info_.fields.push_back(std::move(field));
        return *this;
    }
    // A value shown in state dumps but not settable from scene data.
    template <class T>
    TypeBuilder& ReadOnly(const char* name, T C::*member) {
        // The false is fromScene, which also makes Operation::Find pass over the field.
        info_.fields.push_back({name, &CodecFor<T>(), Address(member), false, {}});
        return *this;
    }

    TypeBuilder& Method(const char* name, void (C::*fn)()) {
        info_.methods.push_back(
            {name, ArgKind::None, nullptr, [fn](Object* self, const Value&) { (Self(self)->*fn)(); }});
        return *this;
    }
    template <class A>
    TypeBuilder& Method(const char* name, void (C::*fn)(A)) {
        using Traits = detail::ArgOf<A>;
        info_.methods.push_back({name, Traits::kind, Traits::Type,
                                 [fn](Object* self, const Value& v) { (Self(self)->*fn)(Traits::From(v)); }});
        return *this;
    }
    // The return type is written uf::Routine because inside this class the plain name means this
    // method.
    TypeBuilder& Routine(const char* name, uf::Routine (C::*fn)()) {
        info_.routines.push_back({name, [fn](Object* self) { return (Self(self)->*fn)(); }});
        return *this;
    }
    // A class-wide value: shown in dumps and put back to the value it has now (its constant
    // initial value, since registration runs at start-up) whenever a new engine starts.
    template <class T>
    TypeBuilder& Static(const char* name, T* value) {
        // The class name in the key keeps equal names in two classes apart. `value` is kept as a
        // pointer and must stay valid as long as the registry uses it.
        TypeRegistry::Instance().AddStatic(
            {info_.name + "." + name, &CodecFor<T>(), value, [value, initial = *value] { *value = initial; }});
        return *this;
    }

private:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // The pointer was an Object* before it became void*, so it must return to Object* first; with
    // several bases a C* can have another address.
    static C* Of(void* owner) { return static_cast<C*>(static_cast<Object*>(owner)); }
    // The constexpr branch keeps the cast from being compiled for records, where it would be
    // ill-formed.
    static C* Self(Object* self) {
        if constexpr (std::is_base_of_v<Object, C>) return static_cast<C*>(self);
        else return nullptr;
    }
    // Picks the owner convention at compile time: via Object* for objects, straight to C* for
    // records.
    template <class T>
    static std::function<void*(void*)> Address(T C::*member) {
        if constexpr (std::is_base_of_v<Object, C>)
            return [member](void* owner) -> void* { return &(static_cast<C*>(static_cast<Object*>(owner))->*member); };
        else return [member](void* owner) -> void* { return &(static_cast<C*>(owner)->*member); };
    }

    TypeInfo& info_;
};

}  // namespace uf
