/*
 * Converts between JSON and the untyped memory of reflected fields, covering scalars, vectors,
 * rotations, colours, enums, references and records. ReadFields() takes the keys of a JSON object,
 * finds the field for each and lets its codec parse the value in place; WriteFields() visits the
 * type's fields and collects what their codecs emit. Records call these two functions again, which
 * is how nested data is handled. Problems go to the ReadContext rather than being thrown by this
 * code, and a rejected scalar leaves its field unchanged. Scalar codecs keep no data of their own,
 * so one shared instance serves all fields of a type.
 */
#include "engine/reflect/Codecs.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "engine/base/MathUtil.h"

namespace uf {

namespace {

// Does the cast from void* in one place, so derived codecs work on a typed T. The cast is
// unchecked: the caller must pass the address of a live T.
template <class T>
class ScalarCodec : public FieldCodec {
public:
    void Read(const nlohmann::json& json, void* field, ReadContext& ctx) const override {
        Parse(json, *static_cast<T*>(field), ctx);
    }
    nlohmann::json Write(const void* field, WriteContext&) const override {
        return Emit(*static_cast<const T*>(field));
    }

protected:
    virtual void Parse(const nlohmann::json& json, T& out, ReadContext& ctx) const = 0;
    virtual nlohmann::json Emit(const T& value) const = 0;
};

bool ReadFloat(const nlohmann::json& json, float& out, ReadContext& ctx) {
    if (!json.is_number()) {
        ctx.Error("expected a number, got " + JsonKindName(json));
        return false;
    }
    const double v = json.get<double>();
    // The range is tested while the value is still a double, because converting a double beyond
    // the float range is undefined. 1e39 is refused here, while 0.1 passes and is rounded to a
    // float.
    if (!std::isfinite(v) || std::abs(v) > FLT_MAX) {
        ctx.Error("number out of range for a float");
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

class BoolCodec final : public ScalarCodec<bool> {
public:
    std::string Describe() const override { return "bool"; }
    ArgKind Scalar() const override { return ArgKind::Bool; }
    // Reads v.b without looking at what kind v holds; the caller must have matched the value to
    // Scalar() first. The other scalar codecs rely on the same rule.
    void Assign(void* field, const Value& v) const override { *static_cast<bool*>(field) = v.b; }

protected:
    void Parse(const nlohmann::json& json, bool& out, ReadContext& ctx) const override {
        if (!json.is_boolean()) return ctx.Error("expected a bool, got " + JsonKindName(json));
        out = json.get<bool>();
    }
    nlohmann::json Emit(const bool& v) const override { return v; }
};

class IntCodec final : public ScalarCodec<int> {
public:
    std::string Describe() const override { return "int"; }
    ArgKind Scalar() const override { return ArgKind::Int; }
    void Assign(void* field, const Value& v) const override { *static_cast<int*>(field) = v.i; }

protected:
    void Parse(const nlohmann::json& json, int& out, ReadContext& ctx) const override {
        // The unsigned case has to come first, since is_number_integer() is also true for unsigned
        // values. Read as int64, 18446744073709551615 would turn into -1 and pass the range test
        // below.
        if (json.is_number_unsigned()) {
            if (json.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX))
                return ctx.Error("integer out of range for int32");
            out = static_cast<int>(json.get<std::uint64_t>());
        } else if (json.is_number_integer()) {
            const std::int64_t v = json.get<std::int64_t>();
            if (v < INT32_MIN || v > INT32_MAX) return ctx.Error("integer out of range for int32");
            out = static_cast<int>(v);
        } else {
            // Numbers with a fraction part or exponent end up here too: 3.0 is parsed as a
            // floating-point number and refused, not rounded.
            ctx.Error("expected an integer, got " + JsonKindName(json));
        }
    }
    nlohmann::json Emit(const int& v) const override { return v; }
};

class FloatCodec final : public ScalarCodec<float> {
public:
    std::string Describe() const override { return "float"; }
    ArgKind Scalar() const override { return ArgKind::Float; }
    void Assign(void* field, const Value& v) const override { *static_cast<float*>(field) = v.f; }

protected:
    void Parse(const nlohmann::json& json, float& out, ReadContext& ctx) const override { ReadFloat(json, out, ctx); }
    // Widening to double is exact, so reading the number back gives the same float, although 0.1f
    // appears in the file as 0.10000000149011612.
    nlohmann::json Emit(const float& v) const override { return static_cast<double>(v); }
};

class StringCodec final : public ScalarCodec<std::string> {
public:
    std::string Describe() const override { return "string"; }
    ArgKind Scalar() const override { return ArgKind::String; }
    void Assign(void* field, const Value& v) const override { *static_cast<std::string*>(field) = v.s; }

protected:
    void Parse(const nlohmann::json& json, std::string& out, ReadContext& ctx) const override {
        if (!json.is_string()) return ctx.Error("expected a string, got " + JsonKindName(json));
        out = json.get<std::string>();
        if (out.rfind("@@", 0) == 0) out.erase(0, 1);  // "@@x" is the escaped text "@x"
    }
    // The reverse of Parse(): text that starts with "@" gets one more, so "@x" is written as "@@x"
    // and "@@x" as "@@@x", and reading takes one off again.
    nlohmann::json Emit(const std::string& v) const override { return !v.empty() && v[0] == '@' ? "@" + v : v; }
};

// N finite numbers in float range; each problem names its element.
template <int N, class V>
bool ReadVector(const nlohmann::json& json, V& out, ReadContext& ctx) {
    if (!json.is_array() || json.size() != N) {
        ctx.Error("expected an array of " + std::to_string(N) + " numbers");
        return false;
    }
    // Elements go into a local first, so a bad third number does not leave the field with two new
    // components and one old.
    V v{};
    for (int i = 0; i < N; ++i) {
        // Lives for one pass of the loop, so an error carries the index of this element only.
        PointerScope scope(ctx, static_cast<std::size_t>(i));
        if (!ReadFloat(json[i], v[i], ctx)) return false;
    }
    out = v;
    return true;
}

template <int N, class V>
class VectorCodec final : public ScalarCodec<V> {
public:
    std::string Describe() const override { return "vector of " + std::to_string(N); }

protected:
    void Parse(const nlohmann::json& json, V& out, ReadContext& ctx) const override { ReadVector<N>(json, out, ctx); }
    nlohmann::json Emit(const V& v) const override {
        nlohmann::json out = nlohmann::json::array();
        for (int i = 0; i < N; ++i) out.push_back(static_cast<double>(v[i]));
        return out;
    }
};

// The field holds a quaternion, but the file holds three angles in degrees. Different triples can
// describe one rotation, so the angles written need not be the ones that were read.
class EulerCodec final : public ScalarCodec<glm::quat> {
public:
    std::string Describe() const override { return "rotation (Euler degrees)"; }

protected:
    void Parse(const nlohmann::json& json, glm::quat& out, ReadContext& ctx) const override {
        glm::vec3 euler(0.0f);
        if (ReadVector<3>(json, euler, ctx)) out = QuatFromEuler(euler);
    }
    nlohmann::json Emit(const glm::quat& q) const override {
        const glm::vec3 e = EulerFromQuat(q);
        return {static_cast<double>(e.x), static_cast<double>(e.y), static_cast<double>(e.z)};
    }
};

// Gives 0 to 15, or -1 for a character that is no hex digit; callers must test for -1 before
// combining digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class ColorCodec final : public ScalarCodec<Color> {
public:
    std::string Describe() const override { return "colour"; }

protected:
    void Parse(const nlohmann::json& json, Color& out, ReadContext& ctx) const override {
        if (json.is_string()) return ParseHex(json.get<std::string>(), out, ctx);
        if (!json.is_array() || (json.size() != 3 && json.size() != 4))
            return ctx.Error("expected a colour [r, g, b, a] or \"#rrggbb\"");
        // Alpha starts at 1, so an array of three is opaque: [0.5, 0, 0] becomes {0.5, 0, 0, 1}.
        // Components are not clamped, so values above 1 are kept.
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < json.size(); ++i) {
            PointerScope scope(ctx, i);
            if (!ReadFloat(json[i], c[i], ctx)) return;
        }
        out = {c[0], c[1], c[2], c[3]};
    }
    nlohmann::json Emit(const Color& c) const override {
        // Colours are written as four numbers whatever form they were read from: "#ff0000" comes
        // back as [1, 0, 0, 1].
        return {static_cast<double>(c.r), static_cast<double>(c.g), static_cast<double>(c.b), static_cast<double>(c.a)};
    }

private:
    static void ParseHex(const std::string& text, Color& out, ReadContext& ctx) {
        // The length is checked before text[0] is looked at. 7 characters are "#" and three digit
        // pairs, 9 add a pair for alpha.
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
            return ctx.Error("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + text + "\"");
        float c[4] = {1, 1, 1, 1};
        // With 7 characters i runs from 0 to 2, with 9 from 0 to 3, so 2 + i * 2 stays inside the
        // text. In "#ff8000" the pass i = 1 reads '8' and '0', giving 8 * 16 + 0 = 128 and 128 /
        // 255, about 0.502.
        for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
            const int hi = HexDigit(text[1 + i * 2]), lo = HexDigit(text[2 + i * 2]);
            if (hi < 0 || lo < 0) return ctx.Error("bad hex digit in colour \"" + text + "\"");
            c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {c[0], c[1], c[2], c[3]};
    }
};

using Vec2Codec = VectorCodec<2, glm::vec2>;
using Vec3Codec = VectorCodec<3, glm::vec3>;
using Vec4Codec = VectorCodec<4, glm::vec4>;

}  // namespace

// Defines the Get() functions that Codecs.h declares; a type declared there but not listed here
// fails at link time once it is used. The static is built on the first call, so a codec is ready
// even when asked for during start-up of other globals. The vector codecs need their aliases
// because a comma in template arguments would split the macro's arguments.
#define UF_DEFINE_CODEC(T, Impl)          \
    const FieldCodec& CodecOf<T>::Get() { \
        static const Impl codec;          \
        return codec;                     \
    }
UF_DEFINE_CODEC(bool, BoolCodec)
UF_DEFINE_CODEC(int, IntCodec)
UF_DEFINE_CODEC(float, FloatCodec)
UF_DEFINE_CODEC(std::string, StringCodec)
UF_DEFINE_CODEC(glm::vec2, Vec2Codec)
UF_DEFINE_CODEC(glm::vec3, Vec3Codec)
UF_DEFINE_CODEC(glm::vec4, Vec4Codec)
UF_DEFINE_CODEC(glm::quat, EulerCodec)
UF_DEFINE_CODEC(Color, ColorCodec)
#undef UF_DEFINE_CODEC

bool EnumCodecBase::IsValue(int value) const {
    for (const auto& [name, v] : names_)
        if (v == value) return true;
    return false;
}

void EnumCodecBase::Read(const nlohmann::json& json, void* field, ReadContext& ctx) const {
    if (json.is_string()) {
        const std::string text = json.get<std::string>();
        // The match is exact, including upper and lower case.
        for (const auto& [name, v] : names_)
            if (name == text) return Store(field, v);
        std::string known;
        for (const auto& entry : names_) known += (known.empty() ? "" : ", ") + entry.first;
        return ctx.Error("unknown value \"" + text + "\" (expected one of: " + known + ")");
    }
    // The range is checked in 64 bits before narrowing to int: 4294967296 would otherwise become 0
    // and could match a listed value.
    if (json.is_number_integer() && json.get<std::int64_t>() >= INT32_MIN && json.get<std::int64_t>() <= INT32_MAX &&
        IsValue(json.get<int>()))
        return Store(field, json.get<int>());
    ctx.Error("expected a value name or number, got " + JsonKindName(json));
}

nlohmann::json EnumCodecBase::Write(const void* field, WriteContext&) const {
    const int v = Load(field);
    // When two names share a value, the one listed first is written.
    for (const auto& [name, value] : names_)
        if (value == v) return name;
    // A value with no name is written as its number; Read() takes a number only if it belongs to a
    // listed name.
    return v;
}

void EnumCodecBase::Assign(void* field, const Value& value) const {
    // There is no context to report to here, so an unlisted value is dropped and the field keeps
    // what it had.
    if (IsValue(value.i)) Store(field, value.i);
}

void RefCodecBase::Read(const nlohmann::json& json, void* field, ReadContext& ctx) const {
    if (json.is_null()) return Store(field, nullptr);
    if (!json.is_string()) return ctx.Error("expected a reference \"@id\" or null, got " + JsonKindName(json));
    Object* target = nullptr;
    // The declared type is passed along because Store() downcasts the target without a check. When
    // ResolveRef() returns false, nothing is stored here.
    if (ctx.ResolveRef(json.get<std::string>(), declared_(), target)) Store(field, target);
}

nlohmann::json RefCodecBase::Write(const void* field, WriteContext& ctx) const {
    const Object* target = Load(field);
    if (!target) return nullptr;
    return ctx.PathOf(target);
}

void RecordCodec::Read(const nlohmann::json& json, void* field, ReadContext& ctx) const {
    if (!json.is_object()) return ctx.Error("expected an object (" + Describe() + "), got " + JsonKindName(json));
    ReadFields(type_, json, field, ctx);
}

nlohmann::json RecordCodec::Write(const void* field, WriteContext& ctx) const { return WriteFields(type_, field, ctx); }

void ReadFields(const TypeInfo& type, const nlohmann::json& json, void* owner, ReadContext& ctx,
                const std::vector<std::string>& skip) {
    // Only keys present in the JSON are visited, so fields it leaves out keep their current
    // values. An unknown key does not stop the loop, and the keys after it are still read.
    for (const auto& [key, value] : json.items()) {
        bool skipped = false;
        for (const std::string& s : skip) skipped = skipped || s == key;
        if (skipped) continue;
        // Opened before the lookup, so an unknown key is reported at its own place as well.
        PointerScope scope(ctx, key);
        const FieldInfo* field = type.FindField(key);
        // A field that exists but is not marked fromScene is treated just like a missing one.
        if (!field || !field->fromScene) {
            ctx.Error("unknown field \"" + key + "\" of " + type.name);
            continue;
        }
        const nlohmann::json& text = value;  // a lambda may not name a structured binding on every compiler
        // The codec writes to the address Change() supplies, not to one worked out here. The
        // lambda captures locals by reference, so it is valid only during this pass of the loop.
        field->Change(owner, [&](void* at) { field->codec->Read(text, at, ctx); });
    }
}

nlohmann::json WriteFields(const TypeInfo& type, const void* owner, WriteContext& ctx) {
    // Starts as an object, so a type without fields gives {} and not null, which
    // RecordCodec::Read() would refuse.
    nlohmann::json out = nlohmann::json::object();
    type.ForEachField([&](const FieldInfo& field) {
        // address() takes a non-const owner, hence the cast; the codec's Write() receives the
        // field as const.
        out[field.name] = field.codec->Write(field.address(const_cast<void*>(owner)), ctx);
    });
    return out;
}

}  // namespace uf
