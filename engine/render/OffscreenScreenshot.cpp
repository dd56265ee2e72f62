/*
 * Takes a single picture of the engine's world by building a draw list at the requested size,
 * drawing it with a temporary offscreen renderer and saving the result as a PNG.
 */
#include "engine/render/OffscreenScreenshot.h"

#include "engine/core/Engine.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"

namespace uf {

bool RenderOffscreenScreenshot(Engine& engine, int width, int height, const std::string& file, std::string& error) {
    std::unique_ptr<OffscreenRenderer> renderer = OffscreenRenderer::Create({width, height}, error);
    if (!renderer) return false;
    FrameDrawList frame;
    engine.System<RenderSystem>()->BuildDrawList(frame, {width, height});
    renderer->Render(frame);
    return renderer->SavePng(file, error);
}

}  // namespace uf
