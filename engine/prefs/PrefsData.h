#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace uf {

// The values of a preferences store, one table per value type, and their save-file layout:
// {"format": 1, "int": {...}, "float": {...}, "string": {...}}. A key lives in at most one table.
struct PrefsData {
    static constexpr int kFormat = 1;
    // A save file is two levels deep; anything much deeper is damage, refused before it is walked.
    static constexpr int kMaxDepth = 16;

    std::map<std::string, std::int32_t> ints;
    std::map<std::string, float> floats;
    std::map<std::string, std::string> strings;

    // The save-file layout. Floats are widened to double, whose shortest round-trip text reads
    // back as the same float bits.
    nlohmann::json ToJson() const;

    // Reads a save file's text. Anything that is not exactly the layout above (bad JSON, unknown
    // top-level member, wrong format number, a value of the wrong type, an int outside 32 bits, a
    // float outside float range, a key in two tables) makes the whole file invalid: nullopt, and
    // `why` says what was wrong. Missing tables are empty.
    static std::optional<PrefsData> FromText(const std::string& text, std::string& why);
    static std::optional<PrefsData> FromJson(const nlohmann::json& file, std::string& why);

    void Erase(const std::string& key);
    bool Contains(const std::string& key) const;
};

}  // namespace uf
