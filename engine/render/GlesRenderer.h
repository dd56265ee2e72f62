#pragma once
#include <memory>
#include <string>

#include "engine/render/GlScenePass.h"
#include "engine/render/GlUiPass.h"
#include "engine/render/Renderer.h"

namespace uf {

// Draws frames with OpenGL ES 3.0 into the framebuffer bound when Render is called (a window's,
// or an offscreen one): clears to the camera's background, draws the scene, then the user
// interface. A GLES 3.0 context must be current from Create to destruction.
class GlesRenderer : public Renderer {
public:
    // nullptr with `error` set when the context is not GLES 3 or a shader fails.
    static std::unique_ptr<GlesRenderer> Create(std::string& error);
    void Render(const FrameDrawList& frame) override;

private:
    GlesRenderer() = default;
    GlScenePass scene_;
    GlUiPass ui_;
};

}  // namespace uf
