/*
 * Converts preferences between their in-memory tables and the JSON save layout. ToJson writes the
 * tables out; FromText parses text and passes the result to FromJson, which checks the top level,
 * fills the tables one by one and then looks for keys shared between them. The first failure stops
 * the chain and leaves its reason in why, and the half-filled data is discarded, so a caller gets
 * a complete PrefsData or none.
 */
#include "engine/prefs/PrefsData.h"

#include <cmath>
#include <limits>

#include "engine/core/JsonText.h"

namespace uf {
namespace {

using nlohmann::json;

// Doubles at or beyond this magnitude round to infinity as floats (FLT_MAX plus half an ulp).
const double kFloatOverflow = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);

std::optional<std::int32_t> ToInt32(const json& value) {
    using Limits = std::numeric_limits<std::int32_t>;
    // The unsigned case must come first, because is_number_integer is true for unsigned values
    // too. 2147483647 is taken, 2147483648 is refused, and 1.0 is neither kind, so it is refused
    // as well.
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(Limits::max())) return static_cast<std::int32_t>(v);
    } else if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (v >= Limits::min() && v <= Limits::max()) return static_cast<std::int32_t>(v);
    }
    return std::nullopt;
}

std::optional<float> ToFloat(const json& value) {
    // Integers count as numbers here, so 3 in the float table reads as 3.0f.
    if (!value.is_number()) return std::nullopt;
    double v = value.get<double>();
    // 1e39 is refused here rather than turned into infinity by the cast.
    if (!std::isfinite(v) || std::fabs(v) >= kFloatOverflow) return std::nullopt;
    return static_cast<float>(v);
}

std::optional<std::string> ToString(const json& value) {
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
}

// A short quote of a bad value: a scalar as written, a container by kind (printing a container
// whole would recurse through all of its levels).
std::string Excerpt(const json& value) {
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    std::string text = value.dump();
    return text.size() > 40 ? text.substr(0, 40) + "..." : text;
}

// Fills one table from the file's member `name`; false with `why` set on the first bad entry.
template <typename T, typename Convert>
bool ReadTable(const json& file, const char* name, const char* typeName, Convert convert,
               std::map<std::string, T>& table, std::string& why) {
    auto member = file.find(name);
    if (member == file.end()) return true;
    if (!member->is_object()) {
        why = std::string("\"") + name + "\" is not an object";
        return false;
    }
    for (const auto& [key, value] : member->items()) {
        std::optional<T> converted = convert(value);
        // The message names table and key, as in: "int".score is not a 32-bit integer: "7".
        if (!converted) {
            why = std::string("\"") + name + "\"." + key + " is not " + typeName + ": " + Excerpt(value);
            return false;
        }
        table.emplace(key, std::move(*converted));
    }
    return true;
}

bool CheckTopLevel(const json& file, std::string& why) {
    if (!file.is_object()) {
        why = "not a JSON object";
        return false;
    }
    for (const auto& [name, value] : file.items()) {
        if (name != "format" && name != "int" && name != "float" && name != "string") {
            why = "unknown member \"" + name + "\"";
            return false;
        }
    }
    auto format = file.find("format");
    // The type is tested before get, which throws on a value such as a string. 1.0 is refused too,
    // being a float to the parser.
    if (format == file.end() || !format->is_number_integer() || format->get<std::int64_t>() != PrefsData::kFormat) {
        why = "\"format\" is not " + std::to_string(PrefsData::kFormat);
        return false;
    }
    return true;
}

// The result points at a key inside a, so it is valid only while that map still holds the entry.
template <typename A, typename B>
const std::string* SharedKey(const std::map<std::string, A>& a, const std::map<std::string, B>& b) {
    for (const auto& entry : a)
        if (b.count(entry.first)) return &entry.first;
    return nullptr;
}

bool CheckKeysUnique(const PrefsData& data, std::string& why) {
    const std::string* key = SharedKey(data.ints, data.floats);
    if (!key) key = SharedKey(data.ints, data.strings);
    if (!key) key = SharedKey(data.floats, data.strings);
    if (key) why = "key \"" + *key + "\" appears in more than one table";
    return key == nullptr;
}

}  // namespace

nlohmann::json PrefsData::ToJson() const {
    // Started as objects so that an empty table is written as {}; a default json value would be
    // null, which ReadTable refuses.
    json ints = json::object(), floatsJson = json::object(), stringsJson = json::object();
    for (const auto& [key, value] : this->ints) ints[key] = value;
    for (const auto& [key, value] : floats) floatsJson[key] = static_cast<double>(value);
    for (const auto& [key, value] : strings) stringsJson[key] = value;
    return json{{"format", kFormat}, {"int", ints}, {"float", floatsJson}, {"string", stringsJson}};
}

std::optional<PrefsData> PrefsData::FromText(const std::string& text, std::string& why) {
    std::string error;
    std::optional<json> file = JsonText::Parse(text, error, kMaxDepth);
    if (!file) {
        why = "not valid JSON: " + error;
        return std::nullopt;
    }
    return FromJson(*file, why);
}

std::optional<PrefsData> PrefsData::FromJson(const nlohmann::json& file, std::string& why) {
    if (!CheckTopLevel(file, why)) return std::nullopt;
    PrefsData data;
    // The order matters: && stops at the first failure, so why describes that one, and the key
    // check needs the three tables filled.
    bool ok = ReadTable(file, "int", "a 32-bit integer", ToInt32, data.ints, why) &&
              ReadTable(file, "float", "a finite 32-bit float", ToFloat, data.floats, why) &&
              ReadTable(file, "string", "a string", ToString, data.strings, why) && CheckKeysUnique(data, why);
    if (!ok) return std::nullopt;
    return data;
}

void PrefsData::Erase(const std::string& key) {
    // erase does nothing for an absent key, so there is no need to know which table holds it.
    ints.erase(key);
    floats.erase(key);
    strings.erase(key);
}

bool PrefsData::Contains(const std::string& key) const {
    return ints.count(key) || floats.count(key) || strings.count(key);
}

}  // namespace uf
