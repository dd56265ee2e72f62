#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace uf {

// Reads and parses a JSON file; on failure `error` says why ("cannot read: ...", or the parse
// error with its line and column).
std::optional<nlohmann::json> ReadJsonFile(const std::string& path, std::string& error);

}  // namespace uf
