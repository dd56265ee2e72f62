#pragma once
#include <algorithm>
#include <cmath>

namespace uf {

// Small number rules shared by the widgets.
class UiMath {
public:
    // v kept inside 0..1; a NaN leaves `previous`.
    static float Clamp01(float v, float previous) { return std::isnan(v) ? previous : std::clamp(v, 0.0f, 1.0f); }
};

}  // namespace uf
