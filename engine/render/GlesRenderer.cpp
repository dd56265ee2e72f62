#include "engine/render/GlesRenderer.h"

#include <cstring>

#include "engine/render/FrameDrawList.h"

namespace uf {

std::unique_ptr<GlesRenderer> GlesRenderer::Create(std::string& error) {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version || std::strncmp(version, "OpenGL ES 3", 11) != 0) {
        error = std::string("an OpenGL ES 3 context is needed, this one is ") + (version ? version : "none");
        return nullptr;
    }
    std::unique_ptr<GlesRenderer> renderer(new GlesRenderer());
    if (!renderer->scene_.Init(error) || !renderer->ui_.Init(error)) return nullptr;
    return renderer;
}

void GlesRenderer::Render(const FrameDrawList& frame) {
    glViewport(0, 0, frame.viewport.x, frame.viewport.y);
    const glm::vec4 clear = frame.hasCamera ? frame.background : glm::vec4(0, 0, 0, 1);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene_.Draw(frame);
    ui_.Draw(frame.ui, frame.viewport);
}

}  // namespace uf
