#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace uf {

// Parses JSON that comes from outside the program (scene, prefab, project and save files) with
// the limits every such reader needs: a nesting depth (printing, copying or walking a value
// recurses once per level, so a hostile file could otherwise run the stack out) and numbers
// within double range. Never throws.
class JsonText {
public:
    // Deeper than any file the game writes or ships by far (a scene's object tree costs three
    // levels per generation).
    static constexpr int kMaxDepth = 256;

    // The value, or nullopt with `error` saying why and where: "invalid JSON at line L, column C:
    // reason", "number out of range at line L, column C: ..." or "nested deeper than N levels at
    // line L, column C".
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string& error, int maxDepth = kMaxDepth);

    // "line L, column C" of a byte offset.
    static std::string Place(std::string_view text, std::size_t byte);
};

}  // namespace uf
