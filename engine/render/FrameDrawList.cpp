#include "engine/render/FrameDrawList.h"

#include <utility>

namespace uf {

void FrameDrawList::Clear() {
    // Keep the allocations: a fresh list every frame would cost thousands of allocations.
    std::vector<DrawItem> keptOpaque = std::move(opaque), keptTransparent = std::move(transparent);
    std::vector<PointLightItem> keptLights = std::move(pointLights);
    UiPaintList keptUi = std::move(ui);
    *this = FrameDrawList{};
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
