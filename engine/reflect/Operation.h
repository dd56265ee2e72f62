#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeInfo.h"

namespace uf {

// A public operation as event lists and scripts call it: a registered method, or a field set
// directly with one argument (e.g. "text" on a label, "interactable" on a button).
struct Operation {
    const MethodInfo* method = nullptr;
    const FieldInfo* field = nullptr;
    ArgKind arg = ArgKind::None;
    const TypeInfo* argType = nullptr;

    explicit operator bool() const { return method || field; }
    static Operation Find(const TypeInfo& type, const std::string& name);
    // Converts an argument from scene data ("arg" absent = null) to the parameter; reports and
    // returns false on a mismatch.
    bool Convert(const nlohmann::json* arg, ReadContext& ctx, Value& out) const;
    void Call(Object* target, const Value& value) const;
    std::string Signature(const std::string& name) const;
};

}  // namespace uf
