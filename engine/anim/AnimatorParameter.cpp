/*
 * Reads and writes animator parameters as JSON through a codec of their own, because the JSON kind
 * allowed for "default" follows from "type". Reading fills the registered fields first and then
 * checks the default against the type just read; writing turns the stored double back into the
 * matching JSON kind. CodecOf hands out one shared codec.
 */
#include "engine/anim/AnimatorParameter.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER_RECORD(AnimatorParameter) {
    t.Field("name", &AnimatorParameter::name);
    t.Field("type", &AnimatorParameter::type);
}

namespace {

// "default" depends on "type", so the record reads it itself once the type is known.
class AnimatorParameterCodec final : public FieldCodec {
public:
    std::string Describe() const override { return "animator parameter {\"name\", \"type\", \"default\"}"; }

    void Read(const nlohmann::json& json, void* field, ReadContext& ctx) const override {
        if (!json.is_object()) return ctx.Error("expected an " + Describe() + ", got " + JsonKindName(json));
        auto& p = *static_cast<AnimatorParameter*>(field);
        // Must run before ReadDefault, which switches on p.type. "default" has no registered
        // field, so it is named here as a key handled separately.
        ReadFields(AnimatorParameter::StaticType(), json, &p, ctx, {"default"});
        if (p.name.empty()) ctx.Error("a parameter needs a \"name\"");
        if (json.contains("default")) {
            PointerScope scope(ctx, "default");
            ReadDefault(json["default"], p, ctx);
        }
    }

    nlohmann::json Write(const void* field, WriteContext& ctx) const override {
        const auto& p = *static_cast<const AnimatorParameter*>(field);
        nlohmann::json out = WriteFields(AnimatorParameter::StaticType(), field, ctx);
        switch (p.type) {
            case AnimatorParameterType::Bool:
            case AnimatorParameterType::Trigger: out["default"] = p.defaultValue != 0.0; break;
            // Without the cast 3 would go out as 3.0, which ReadDefault refuses for an Int.
            case AnimatorParameterType::Int: out["default"] = static_cast<std::int64_t>(p.defaultValue); break;
            case AnimatorParameterType::Float: out["default"] = p.defaultValue; break;
        }
        return out;
    }

private:
    static void ReadDefault(const nlohmann::json& v, AnimatorParameter& p, ReadContext& ctx) {
        switch (p.type) {
            case AnimatorParameterType::Bool:
            case AnimatorParameterType::Trigger:
                if (!v.is_boolean()) return ctx.Error("expected a bool, got " + JsonKindName(v));
                p.defaultValue = v.get<bool>() ? 1.0 : 0.0;
                return;
            case AnimatorParameterType::Int:
                // 3.0 is refused because the JSON library holds it as a float, and 2147483648
                // because it is one past INT32_MAX.
                if (!v.is_number_integer() || v.get<double>() < INT32_MIN || v.get<double>() > INT32_MAX)
                    return ctx.Error("expected an int32, got " + v.dump());
                p.defaultValue = static_cast<double>(v.get<std::int64_t>());
                return;
            case AnimatorParameterType::Float:
                if (!v.is_number() || !std::isfinite(v.get<double>()) || std::abs(v.get<double>()) > FLT_MAX)
                    return ctx.Error("expected a number in float range, got " + v.dump());
                // Rounded to float but held in a double: 0.1 becomes about 0.1000000015. The range
                // test above keeps the narrowing defined.
                p.defaultValue = static_cast<float>(v.get<double>());
                return;
        }
    }
};

}  // namespace

const FieldCodec& CodecOf<AnimatorParameter>::Get() {
    // Built on the first call, so static initialisation order does not matter to callers.
    static const AnimatorParameterCodec codec;
    return codec;
}

}  // namespace uf
