#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/render/GlQuadPass.h"
#include "engine/render/GlRenderTarget.h"
#include "engine/render/GlScenePass.h"
#include "engine/render/GlShadowMap.h"
#include "engine/render/GlSkyPass.h"
#include "engine/render/GlTextureCache.h"
#include "engine/render/GlUiPass.h"
#include "engine/render/Renderer.h"

namespace uf {

// Draws frames with OpenGL ES 3.0 into the framebuffer bound when Render is called (a window's,
// or an offscreen one): the cameras' views into pictures first (the minimap), the sun's shadow map (when its light
// casts shadows), then the camera's background, the opaque meshes, the sky where they left the background,
// decals, see-through meshes, particles, and the user interface. A GLES 3.0 context must be current from Create to
// destruction.
class GlesRenderer : public Renderer {
public:
    // nullptr with `error` set when the context is not GLES 3 or a shader fails.
    static std::unique_ptr<GlesRenderer> Create(std::string& error);
    void Render(const FrameDrawList& frame) override;
    // Uploads the libraries' new meshes and pictures and draws a warm-up frame (WarmUpFrame)
    // into the bound framebuffer, a camera's picture and the shadow map, scissored to nothing.
    void Prepare() override;

private:
    GlesRenderer() : scene_(textures_), quads_(textures_), ui_(textures_) {}
    GLuint DrawShadows(const FrameDrawList& frame, const glm::mat4& light);
    // The camera's view, after its background: meshes, sky, decals and particles.
    void DrawWorld(const FrameDrawList& frame, const glm::mat4& light, GLuint shadows);
    void DrawTargets(const FrameDrawList& frame);
    GlRenderTarget* TargetFor(const FrameDrawList& view);

    GlTextureCache textures_;  // first in, last out: the passes sample it
    GlScenePass scene_;
    GlQuadPass quads_;
    GlSkyPass sky_;
    GlUiPass ui_;
    std::unique_ptr<GlShadowMap> shadowMap_;  // made when a frame first needs it
    bool shadowMapFailed_ = false;
    std::map<int, std::unique_ptr<GlRenderTarget>> targets_;  // by picture id, made on first use
};

}  // namespace uf
