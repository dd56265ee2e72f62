#pragma once
#include <string>

#include "engine/assets/RgbaImage.h"

namespace uf {

// The pictures every build has without files: small, drawn by code, the same every run.
class BuiltinPictures {
public:
    // "white", "particle", "smoke", "bullet_hole"; an empty picture for other names.
    static RgbaImage Build(const std::string& name);
};

}  // namespace uf
