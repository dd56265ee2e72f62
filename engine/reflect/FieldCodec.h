#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/reflect/Value.h"

namespace uf {

class Object;
class TypeInfo;

// What a codec needs while reading scene data: where it is (a JSON pointer), where to put
// errors, and how to turn a REF string into an object.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    virtual void Error(const std::string& reason) = 0;
    // Resolves "@id/Child:Type" as the field's declared type asks. Reports and returns false when
    // it cannot; `out` is null for a JSON null.
    virtual bool ResolveRef(const std::string& ref, const TypeInfo& declared, Object*& out) = 0;

    void Push(const std::string& key);
    void Push(std::size_t index);
    void Pop();
    const std::string& Pointer() const { return pointer_; }

private:
    std::string pointer_;
    std::vector<std::size_t> marks_;
};

// Keeps the JSON pointer of a ReadContext one step deeper for a scope.
class PointerScope {
public:
    template <class Key>
    PointerScope(ReadContext& ctx, const Key& key) : ctx_(ctx) {
        ctx_.Push(key);
    }
    ~PointerScope() { ctx_.Pop(); }
    PointerScope(const PointerScope&) = delete;
    PointerScope& operator=(const PointerScope&) = delete;

private:
    ReadContext& ctx_;
};

// What a codec needs while writing a state dump.
class WriteContext {
public:
    virtual ~WriteContext() = default;
    // The object path of a live object (for a component: of its game object).
    virtual std::string PathOf(const Object* object) = 0;
};

// Reads a field's value from scene data and writes it back for dumps. One instance per type.
class FieldCodec {
public:
    virtual ~FieldCodec() = default;
    virtual std::string Describe() const = 0;
    virtual void Read(const nlohmann::json& json, void* field, ReadContext& ctx) const = 0;
    virtual nlohmann::json Write(const void* field, WriteContext& ctx) const = 0;
    // For one-argument event calls that set a field directly (e.g. "text" on a label).
    virtual ArgKind Scalar() const { return ArgKind::None; }
    virtual const TypeInfo* ObjectType() const { return nullptr; }
    virtual void Assign(void* /*field*/, const Value& /*value*/) const {}
};

// JSON type names for error messages ("a string", "an integer").
std::string JsonKindName(const nlohmann::json& json);

}  // namespace uf
