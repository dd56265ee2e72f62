#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace uf {

// The largest scene, prefab or project file read: far beyond any level (the shipped scenes are
// a few kilobytes), small enough that a wrong path like /dev/zero is refused, not swallowed.
constexpr std::size_t kMaxJsonFileBytes = std::size_t{64} << 20;

// Reads and parses a JSON file; on failure `error` says why ("cannot read file: ...", "file
// larger than ...", or the parse error with its line and column, see JsonText::Parse).
std::optional<nlohmann::json> ReadJsonFile(const std::string& path, std::string& error);
// Reads the file's text only, with the same limits and errors as ReadJsonFile.
std::optional<std::string> ReadJsonFileText(const std::string& path, std::string& error);

}  // namespace uf
