#pragma once
#include <nlohmann/json.hpp>

namespace uf {

class Engine;

// The state of the running world: frame, clocks, every loaded scene's objects with their
// components' fields, the class-wide values, and the store's current values (`prefs`, already
// in the save-file layout).
nlohmann::json MakeStateDump(const Engine& engine, const nlohmann::json& prefs);

}  // namespace uf
