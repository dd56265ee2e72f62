/*
 * Ties classes to their TypeInfo through macros. A registered class gets a StaticType that builds
 * its TypeInfo on the first call, using a bind function whose body is the braces written after the
 * macro. A static bool makes that call during static initialization, so registration needs no
 * explicit step. The base's StaticType is evaluated as an argument, so a base is built before its
 * derived class whatever order the .cpp files initialize in. UF_OBJECT ends in private, so public
 * members after it need their own label.
 */
#pragma once

// Inside a class derived from Object: declares the type's registry entry.
#define UF_OBJECT(Class)                                                        \
public:                                                                         \
    static const ::uf::TypeInfo& StaticType();                                  \
    const ::uf::TypeInfo& GetTypeInfo() const override { return StaticType(); } \
                                                                                \
private:

// Inside a plain serialisable struct (a record of fields read from scene data).
#define UF_RECORD(Record) static const ::uf::TypeInfo& StaticType();

// Beside the definition, in the .cpp: registers the class with its fields and operations.
//   UF_REGISTER(GameControllerScript, Behaviour) { t.Field("Streets", &GameControllerScript::Streets); }
#define UF_REGISTER(Class, Base)                                                                                    \
    static void UfBind_##Class(::uf::TypeBuilder<Class>& t);                                                        \
    const ::uf::TypeInfo& Class::StaticType() {                                                                     \
        static ::uf::TypeInfo* info = ::uf::TypeBuilder<Class>::Make(#Class, &Base::StaticType(), &UfBind_##Class); \
        return *info;                                                                                               \
    }                                                                                                               \
    [[maybe_unused]] static const bool ufRegistered_##Class = (Class::StaticType(), true);                          \
    static void UfBind_##Class([[maybe_unused]] ::uf::TypeBuilder<Class>& t)

// Works like UF_REGISTER but passes a null base, as records have no parent type. The name is
// pasted into identifiers, so it must be unqualified and the macro used inside the record's
// namespace.
#define UF_REGISTER_RECORD(Record)                                                                         \
    static void UfBind_##Record(::uf::TypeBuilder<Record>& t);                                             \
    const ::uf::TypeInfo& Record::StaticType() {                                                           \
        static ::uf::TypeInfo* info = ::uf::TypeBuilder<Record>::Make(#Record, nullptr, &UfBind_##Record); \
        return *info;                                                                                      \
    }                                                                                                      \
    [[maybe_unused]] static const bool ufRegistered_##Record = (Record::StaticType(), true);               \
    static void UfBind_##Record([[maybe_unused]] ::uf::TypeBuilder<Record>& t)

namespace uf {
// Forward declarations are enough for declaring a type; a .cpp that registers one needs the full
// TypeBuilder.
class TypeInfo;
template <class C>
class TypeBuilder;
}  // namespace uf
