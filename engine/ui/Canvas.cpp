/*
 * Works out how many screen pixels one canvas unit covers and derives from it the frame of the
 * whole screen. Scale and frame read the screen size from Input at each call, so a resize needs no
 * notification here. While enabled, the canvas is registered with the UiSystem, if there is one.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

namespace uf {

UF_REGISTER(Canvas, Behaviour) {
    t.Field("referenceResolution", &Canvas::referenceResolution);
    t.Field("sortOrder", &Canvas::sortOrder);
    t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.Field("screenMatchMode", &Canvas::screenMatchMode);
}

float Canvas::ScaleFactorFor(glm::vec2 reference, ScreenMatchMode mode, float match, glm::vec2 screen) {
    if (mode == ScreenMatchMode::MatchWidthOrHeight) return ScaleFactorFor(reference, match, screen);
    // Written as a negated test so that a NaN size, which fails every comparison, also ends up at
    // 1.
    if (!(reference.x > 0.0f && reference.y > 0.0f && screen.x > 0.0f && screen.y > 0.0f)) return 1.0f;
    const float byWidth = screen.x / reference.x;
    const float byHeight = screen.y / reference.y;
    // With a 1280x720 reference on a 1920x720 screen the ratios are 1.5 and 1: Expand takes 1,
    // Shrink takes 1.5.
    const float factor = mode == ScreenMatchMode::Expand ? std::min(byWidth, byHeight) : std::max(byWidth, byHeight);
    return std::isfinite(factor) && factor > 0.0f ? factor : 1.0f;
}

float Canvas::ScaleFactorFor(glm::vec2 reference, float match, glm::vec2 screen) {
    // A nonsensical reference (zero or negative) leaves the canvas at one unit per pixel.
    if (!(reference.x > 0.0f && reference.y > 0.0f && screen.x > 0.0f && screen.y > 0.0f)) return 1.0f;
    const float m = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.5f;
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // Ratios of 2 and 0.5 have logs 1 and -1, so an even blend gives 0 and a factor of 1; a plain
    // average would give 1.25.
    const float factor = std::exp2(logWidth + (logHeight - logWidth) * m);
    return std::isfinite(factor) && factor > 0.0f ? factor : 1.0f;
}

float Canvas::ScaleFactor() const {
    const InputState& input = Input::State();
    return ScaleFactorFor(referenceResolution, screenMatchMode, matchWidthOrHeight,
                          glm::vec2(static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight())));
}

UiFrame Canvas::RootFrame() const {
    const InputState& input = Input::State();
    const glm::vec2 screen(static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight()));
    const float s = ScaleFactor();
    UiFrame frame;
    frame.origin = screen * 0.5f;
    frame.scale = glm::vec2(s);
    // On a 1920x1080 screen with s = 1.5 the rect runs from (-640, -360) to (640, 360).
    // ScaleFactor never returns zero, so the division holds.
    frame.local = {-screen * 0.5f / s, screen * 0.5f / s};
    return frame;
}

bool Canvas::IsRootCanvas() const { return UiLayout::RootCanvasOf(gameObject()) == this; }

void Canvas::OnEnable() {
    if (auto* ui = UiSystem::Find()) ui->RegisterCanvas(this);
}

void Canvas::OnDisable() {
    if (auto* ui = UiSystem::Find()) ui->UnregisterCanvas(this);
}

}  // namespace uf
