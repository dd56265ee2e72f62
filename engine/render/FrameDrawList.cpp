/*
 * Resets a frame's draw list for reuse by setting its long-lived vectors aside, assigning a
 * default list, and putting them back emptied.
 */
#include "engine/render/FrameDrawList.h"

#include <utility>

namespace uf {

void FrameDrawList::Clear() {
    // Keep the allocations: a fresh list every frame would cost thousands of allocations.
    std::vector<DrawItem> keptOpaque = std::move(opaque), keptTransparent = std::move(transparent);
    std::vector<PointLightItem> keptLights = std::move(pointLights);
    UiPaintList keptUi = std::move(ui);
    std::vector<glm::vec4> keptRows = std::move(jointRows);
    std::vector<WorldQuad> keptDecals = std::move(decals), keptParticles = std::move(particles);
    *this = FrameDrawList{};
    // clear() keeps the capacity for the next frame. A new setting is reset by the assignment
    // above, but a new vector needs its own lines here to keep its memory.
    keptRows.clear();
    keptDecals.clear();
    keptParticles.clear();
    jointRows = std::move(keptRows);
    decals = std::move(keptDecals);
    particles = std::move(keptParticles);
    keptOpaque.clear();
    keptTransparent.clear();
    keptLights.clear();
    keptUi.Clear();
    opaque = std::move(keptOpaque);
    transparent = std::move(keptTransparent);
    pointLights = std::move(keptLights);
    ui = std::move(keptUi);
}

}  // namespace uf
