#pragma once
#include "engine/reflect/Codecs.h"

namespace uf {

// How distance fog thickens with the distance d from the camera. Linear: none before the start
// distance, full at the end distance. Exponential: 1 - exp(-density d). ExponentialSquared:
// 1 - exp(-(density d)^2).
enum class FogMode { Linear, Exponential, ExponentialSquared };
UF_ENUM(FogMode, {"Linear", static_cast<int>(FogMode::Linear)}, {"Exponential", static_cast<int>(FogMode::Exponential)},
        {"ExponentialSquared", static_cast<int>(FogMode::ExponentialSquared)});

}  // namespace uf
