/*
 * Binds an operation name to a registered method or a directly settable field, checks a JSON
 * argument against its parameter, and carries out the call. Find comes first and fixes the
 * parameter kind, Convert produces a Value of that kind, and Call passes it on without checking
 * the kind again. Problems with an argument are reported through the ReadContext.
 */
#include "engine/reflect/Operation.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "engine/base/Object.h"

namespace uf {

// A method wins over a field of the same name, even when the method belongs to a base and the
// field to the type itself. With no match the result is an empty Operation, which tests false.
Operation Operation::Find(const TypeInfo& type, const std::string& name) {
    Operation op;
    if (const MethodInfo* m = type.FindMethod(name)) {
        op.method = m;
        op.arg = m->arg;
        op.argType = m->argType ? m->argType() : nullptr;
        return op;
    }
    // Read-only fields and fields whose codec takes no single value cannot be called.
    if (const FieldInfo* f = type.FindField(name); f && f->fromScene && f->codec->Scalar() != ArgKind::None) {
        op.field = f;
        op.arg = f->codec->Scalar();
        op.argType = f->codec->ObjectType();
    }
    return op;
}

// A known object type is shown by its name, so a parameter of type Transform gives
// "name(Transform)"; without a parameter it is "name()".
std::string Operation::Signature(const std::string& name) const {
    return name + "(" + (arg == ArgKind::None ? "" : (argType ? argType->name : ArgKindName(arg))) + ")";
}

// The parameter hides the member of the same name, so the parameter kind is read as this->arg.
// `out` is set only on success.
bool Operation::Convert(const nlohmann::json* arg, ReadContext& ctx, Value& out) const {
    const bool absent = !arg || arg->is_null();
    // Past this check `arg` is non-null for every kind but None, which the cases below and the
    // final message rely on when they dereference it.
    if (arg == nullptr && this->arg != ArgKind::None) {
        ctx.Error("operation takes an argument (" + std::string(ArgKindName(this->arg)) + ") but none is given");
        return false;
    }
    switch (this->arg) {
        case ArgKind::None:
            if (!absent) {
                ctx.Error("operation takes no argument");
                return false;
            }
            out = Value::None();
            return true;
        case ArgKind::Bool:
            if (!arg->is_boolean()) break;
            out = Value::Bool(arg->get<bool>());
            return true;
        case ArgKind::Int: {
            if (!arg->is_number_integer()) break;
            const std::int64_t v = arg->get<std::int64_t>();
            // An unsigned number above the int64 range wraps when read as signed:
            // 18446744073709551615 turns into -1 and would pass the first two tests, so it is also
            // compared unsigned.
            if (v < INT32_MIN || v > INT32_MAX ||
                (arg->is_number_unsigned() && arg->get<std::uint64_t>() > INT32_MAX)) {
                ctx.Error("argument out of range for int32");
                return false;
            }
            out = Value::Int(static_cast<int>(v));
            return true;
        }
        case ArgKind::Float: {
            // Integers are accepted too. A value such as 1e39 is finite as a double but beyond
            // FLT_MAX, so it is refused below.
            if (!arg->is_number()) break;
            const double v = arg->get<double>();
            if (!std::isfinite(v) || std::abs(v) > FLT_MAX) {
                ctx.Error("argument out of range for a float");
                return false;
            }
            out = Value::Float(static_cast<float>(v));
            return true;
        }
        case ArgKind::String: {
            if (!arg->is_string()) break;
            std::string s = arg->get<std::string>();
            // Drops one "@" of the escape: "@@home" becomes "@home", while "@home" is refused as a
            // reference.
            if (s.rfind("@@", 0) == 0) s.erase(0, 1);
            else if (!s.empty() && s[0] == '@') {
                ctx.Error(
                    "a reference was given where a string is expected (write \"@@...\" for text that begins with @)");
                return false;
            }
            out = Value::String(std::move(s));
            return true;
        }
        case ArgKind::Object: {
            if (absent) {
                out = Value::ObjectRef(nullptr);
                return true;
            }
            if (!arg->is_string()) break;
            Object* target = nullptr;
            if (!ctx.ResolveRef(arg->get<std::string>(), *argType, target)) return false;
            out = Value::ObjectRef(target);
            return true;
        }
    }
    // Reached by the cases that break out on a wrong JSON kind; range errors have returned with
    // their own message.
    ctx.Error("argument must be " +
              std::string(this->arg == ArgKind::Object && argType ? "a reference to " + argType->name
                                                                  : ArgKindName(this->arg)) +
              ", got " + JsonKindName(*arg));
    return false;
}

void Operation::Call(Object* target, const Value& value) const {
    if (!target) return;
    // For a field, Change decides how the write lands: in place, or through the setter of a
    // property.
    if (method) method->call(target, value);
    else if (field) field->Change(target, [&](void* at) { field->codec->Assign(at, value); });
}

}  // namespace uf
