#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/reflect/Codecs.h"

namespace uf {

// Key codes as scene data: by name ("R", "Mouse0", "None").
template <>
struct EnumNames<KeyCode> {
    static const char* Name() { return "KeyCode"; }
    static const std::vector<std::pair<std::string, int>>& Get();
};

}  // namespace uf
