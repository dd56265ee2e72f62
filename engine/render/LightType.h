#pragma once
#include "engine/reflect/Codecs.h"

namespace uf {

// Directional: sunlight along the light's +z, everywhere alike. Point: from the light's position
// in all directions, fading to nothing at its range.
enum class LightType { Directional, Point };
UF_ENUM(LightType, {"Directional", static_cast<int>(LightType::Directional)},
        {"Point", static_cast<int>(LightType::Point)});

}  // namespace uf
