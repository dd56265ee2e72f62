/*
 * Chooses at compile time the codec that moves a field of a given C++ type to and from JSON.
 * CodecFor<T>() goes through specialisations of CodecOf: full ones for basic types, whose bodies
 * live in Codecs.cpp, and partial ones for enums, Ref<T>, std::vector<T> and records. Each Get()
 * returns a reference to one static codec, and lists ask CodecFor() again for their elements, so
 * types nest freely. For enums and references, a base class holds the common logic and a small
 * template does the casts to the real type.
 */
#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeInfo.h"

namespace uf {

// CodecOf<T>::Get() is the codec of a field of type T. Specialise it for new field types.
template <class T, class Enable = void>
struct CodecOf;

// The primary CodecOf is declared but not defined, so a field type without a specialisation stops
// the build here.
template <class T>
const FieldCodec& CodecFor() {
    return CodecOf<T>::Get();
}

// Only Get() is declared, which keeps the concrete codec classes out of this header. A new type
// added this way also needs its definition in Codecs.cpp.
#define UF_DECLARE_CODEC(T)             \
    template <>                         \
    struct CodecOf<T> {                 \
        static const FieldCodec& Get(); \
    }
UF_DECLARE_CODEC(bool);
UF_DECLARE_CODEC(int);
UF_DECLARE_CODEC(float);
UF_DECLARE_CODEC(std::string);
UF_DECLARE_CODEC(glm::vec2);
UF_DECLARE_CODEC(glm::vec3);
UF_DECLARE_CODEC(glm::vec4);
UF_DECLARE_CODEC(glm::quat);
UF_DECLARE_CODEC(Color);
#undef UF_DECLARE_CODEC

// Enums are read by name or by value; their names come from EnumNames<E>.
template <class E>
struct EnumNames;

// Takes the enum and then its {"name", value} pairs, as in UF_ENUM(Mode, {"Off", 0}, {"On", 1}).
// It specialises EnumNames unqualified, so it belongs inside namespace uf. The order of the pairs
// matters when two names share a value.
#define UF_ENUM(E, ...)                                                               \
    template <>                                                                       \
    struct EnumNames<E> {                                                             \
        static const char* Name() { return #E; }                                      \
        static const std::vector<std::pair<std::string, int>>& Get() {                \
            static const std::vector<std::pair<std::string, int>> names{__VA_ARGS__}; \
            return names;                                                             \
        }                                                                             \
    }

// Treats every enum as an int, so name lookup and checks are compiled once; Store() and Load() are
// the only parts that know the real type.
class EnumCodecBase : public FieldCodec {
public:
    EnumCodecBase(std::string typeName, const std::vector<std::pair<std::string, int>>& names)
        : typeName_(std::move(typeName)), names_(names) {}
    std::string Describe() const override { return "enum " + typeName_; }
    void Read(const nlohmann::json& json, void* field, ReadContext& ctx) const override;
    nlohmann::json Write(const void* field, WriteContext& ctx) const override;
    ArgKind Scalar() const override { return ArgKind::Int; }
    void Assign(void* field, const Value& value) const override;

protected:
    virtual void Store(void* field, int value) const = 0;
    virtual int Load(const void* field) const = 0;

private:
    bool IsValue(int value) const;
    std::string typeName_;
    // Held by reference, so the table must outlive the codec; the static list inside
    // EnumNames<E>::Get() does.
    const std::vector<std::pair<std::string, int>>& names_;
};

template <class E>
class EnumCodec final : public EnumCodecBase {
public:
    EnumCodec() : EnumCodecBase(EnumNames<E>::Name(), EnumNames<E>::Get()) {}

protected:
    // Writes through E and not int, so an enum stored in one byte does not overwrite the bytes
    // beside it.
    void Store(void* field, int value) const override { *static_cast<E*>(field) = static_cast<E>(value); }
    int Load(const void* field) const override { return static_cast<int>(*static_cast<const E*>(field)); }
};

template <class E>
struct CodecOf<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const FieldCodec& Get() {
        static const EnumCodec<E> codec;
        return codec;
    }
};

// References to objects, transforms and components.
// The declared type is looked up lazily: a class may hold references to its own kind, and its
// type entry is still being built when its fields register.
class RefCodecBase : public FieldCodec {
public:
    explicit RefCodecBase(const TypeInfo& (*declared)()) : declared_(declared) {}
    std::string Describe() const override { return "reference to " + declared_().name; }
    void Read(const nlohmann::json& json, void* field, ReadContext& ctx) const override;
    nlohmann::json Write(const void* field, WriteContext& ctx) const override;
    ArgKind Scalar() const override { return ArgKind::Object; }
    const TypeInfo* ObjectType() const override { return &declared_(); }
    // The object's type is not checked here: the caller must compare it with ObjectType() first. A
    // null object clears the reference.
    void Assign(void* field, const Value& value) const override { Store(field, value.object.get()); }

protected:
    virtual void Store(void* field, Object* target) const = 0;
    virtual Object* Load(const void* field) const = 0;

private:
    const TypeInfo& (*declared_)();
};

template <class T>
class RefCodec final : public RefCodecBase {
public:
    // Passes the function itself without calling it, so building the codec does not need T's type
    // entry.
    RefCodec() : RefCodecBase(&T::StaticType) {}

protected:
    // The downcast is unchecked, so a target that is not null must really be a T.
    void Store(void* field, Object* target) const override {
        *static_cast<Ref<T>*>(field) = target ? static_cast<T*>(target) : nullptr;
    }
    Object* Load(const void* field) const override { return static_cast<const Ref<T>*>(field)->get(); }
};

template <class T>
struct CodecOf<Ref<T>> {
    static const FieldCodec& Get() {
        static const RefCodec<T> codec;
        return codec;
    }
};

// Arrays and lists of any field type.
template <class T>
class ListCodec final : public FieldCodec {
public:
    // Nested lists describe themselves step by step: std::vector<std::vector<int>> gives "list of
    // list of int".
    std::string Describe() const override { return "list of " + CodecFor<T>().Describe(); }
    void Read(const nlohmann::json& json, void* field, ReadContext& ctx) const override {
        if (!json.is_array()) {
            ctx.Error("expected an array (" + Describe() + "), got " + JsonKindName(json));
            return;
        }
        auto& list = *static_cast<std::vector<T>*>(field);
        // Clearing before the resize makes every element start fresh. Otherwise old elements would
        // survive and show through where the JSON omits a record field or holds a bad value.
        list.clear();
        list.resize(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            PointerScope scope(ctx, i);
            // The list has its final size by now, so element addresses stay valid while reading.
            // Elements must be addressable, which rules out std::vector<bool>. An element that
            // fails keeps its place, and the rest are still read.
            CodecFor<T>().Read(json[i], static_cast<void*>(&list[i]), ctx);
        }
    }
    nlohmann::json Write(const void* field, WriteContext& ctx) const override {
        nlohmann::json out = nlohmann::json::array();
        for (const T& item : *static_cast<const std::vector<T>*>(field))
            out.push_back(CodecFor<T>().Write(static_cast<const void*>(&item), ctx));
        return out;
    }
};

template <class T>
struct CodecOf<std::vector<T>> {
    static const FieldCodec& Get() {
        static const ListCodec<T> codec;
        return codec;
    }
};

// Plain records: a JSON object of the record's registered fields.
class RecordCodec final : public FieldCodec {
public:
    explicit RecordCodec(const TypeInfo& type) : type_(type) {}
    std::string Describe() const override { return "record " + type_.name; }
    void Read(const nlohmann::json& json, void* field, ReadContext& ctx) const override;
    nlohmann::json Write(const void* field, WriteContext& ctx) const override;

private:
    // Kept by reference, so the type entry must live at least as long as the codec.
    const TypeInfo& type_;
};

template <class R, class = void>
struct IsRecord : std::false_type {};
// True for a type that has a static StaticType() but does not derive from Object. Objects are held
// through Ref<T> and never match here as values.
template <class R>
struct IsRecord<R, std::void_t<decltype(R::StaticType())>> : std::bool_constant<!std::is_base_of_v<Object, R>> {};

// Cannot clash with the enum specialisation, since an enum has no StaticType().
template <class R>
struct CodecOf<R, std::enable_if_t<IsRecord<R>::value>> {
    static const FieldCodec& Get() {
        static const RecordCodec codec(R::StaticType());
        return codec;
    }
};

// Reads every key of a JSON object into the type's fields; unknown keys are errors.
// `skip` names keys the caller handles itself (like "type" and "enabled" of a component).
void ReadFields(const TypeInfo& type, const nlohmann::json& json, void* owner, ReadContext& ctx,
                const std::vector<std::string>& skip = {});
// Takes no skip list: keys the caller handles itself, which ReadFields() was told to skip, must be
// added to the result by the caller.
nlohmann::json WriteFields(const TypeInfo& type, const void* owner, WriteContext& ctx);

}  // namespace uf
