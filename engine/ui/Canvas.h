#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/reflect/Codecs.h"
#include "engine/ui/UiFrame.h"

namespace uf {

// How a canvas follows a screen of another shape than its reference resolution.
// MatchWidthOrHeight blends the two ratios (matchWidthOrHeight); Expand scales by the smaller
// ratio, so the whole reference area always shows and the canvas grows in the other direction
// (what a layout that must fit every screen wants); Shrink scales by the larger one.
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
UF_ENUM(ScreenMatchMode, {"MatchWidthOrHeight", (int)ScreenMatchMode::MatchWidthOrHeight},
        {"Expand", (int)ScreenMatchMode::Expand}, {"Shrink", (int)ScreenMatchMode::Shrink});

// The root of a user interface: its rect is the whole screen, measured in canvas units that
// scale with the screen. The scale factor blends the width and height ratios of the screen to
// the reference resolution in log space (matchWidthOrHeight 0 = width only, 1 = height only).
// Canvases draw in order of sortOrder, then hierarchy order; a canvas inside another canvas is
// laid out and drawn as part of its outer one. A switched-off canvas shows nothing and takes no
// pointers.
class Canvas : public Behaviour {
    UF_OBJECT(Canvas)
public:
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    int sortOrder = 0;
    float matchWidthOrHeight = 0.5f;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;

    // Screen pixels per canvas unit, for the current screen size.
    float ScaleFactor() const;
    static float ScaleFactorFor(glm::vec2 reference, float match, glm::vec2 screen);
    static float ScaleFactorFor(glm::vec2 reference, ScreenMatchMode mode, float match, glm::vec2 screen);
    // The whole screen, pivot at its centre, in canvas units.
    UiFrame RootFrame() const;
    // True when no object above holds a canvas.
    bool IsRootCanvas() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace uf
