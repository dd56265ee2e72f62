#pragma once
#include <glm/vec2.hpp>

#include "engine/render/UiPaintList.h"

namespace uf {

// Turns the user interface's widgets (engine/ui: images with their fills, labels, tinted
// buttons, sliders, toggles, faded canvas groups) into paint for the renderer. Installed as
// every render system's default UI source.
class UiPainter {
public:
    static void Paint(UiPaintList& out, glm::ivec2 screenSize);
};

}  // namespace uf
