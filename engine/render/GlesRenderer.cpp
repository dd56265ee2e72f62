/*
 * Runs a frame's passes in order and owns the GL objects they share. Render first draws camera
 * views into pictures, then the shadow map, then the world and the user interface into the
 * framebuffer that was bound on entry. The helpers that switch framebuffers query the current one
 * and bind it back. Prepare sends a warm-up frame through the same passes, so the first real frame
 * finds its resources ready.
 */
#include "engine/render/GlesRenderer.h"

#include <cstring>

#include "engine/assets/PictureLibrary.h"
#include "engine/core/Debug.h"
#include "engine/render/FrameDrawList.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/WarmUpFrame.h"

namespace uf {

std::unique_ptr<GlesRenderer> GlesRenderer::Create(std::string& error) {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Compares the first 11 characters, so any 3.x passes and "OpenGL ES 2.0" does not.
    // glGetString gives null when no context is current.
    if (!version || std::strncmp(version, "OpenGL ES 3", 11) != 0) {
        error = std::string("an OpenGL ES 3 context is needed, this one is ") + (version ? version : "none");
        return nullptr;
    }
    std::unique_ptr<GlesRenderer> renderer(new GlesRenderer());
    if (!renderer->scene_.Init(error) || !renderer->quads_.Init(error) || !renderer->sky_.Init(error) ||
        !renderer->ui_.Init(error))
        return nullptr;
    return renderer;
}

// Returns the shadow map's texture, or 0 when the frame has no shadows to draw. A failed Init is
// remembered, so it is neither retried nor logged every frame.
GLuint GlesRenderer::DrawShadows(const FrameDrawList& frame, const glm::mat4& light) {
    if (!frame.hasCamera || !frame.hasSun || !frame.shadows || frame.opaque.empty() || shadowMapFailed_) return 0;
    GLint target = 0;  // the frame's own target, to go back to
    // Asked for, since the target may be offscreen rather than framebuffer 0. It must be read
    // before Init, which leaves 0 bound.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    if (!shadowMap_) {
        shadowMap_ = std::make_unique<GlShadowMap>();
        std::string error;
        if (!shadowMap_->Init(error)) {
            Debug::LogError("shadows are off: " + error);
            shadowMap_.reset();
            shadowMapFailed_ = true;
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
            return 0;
        }
    }
    shadowMap_->Begin();
    scene_.DrawShadowCasters(frame, light);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    return shadowMap_->texture();
}

// Reuses the picture's target while its size matches the viewport and makes a new one otherwise. A
// failure leaves the slot null, so the next frame tries again.
GlRenderTarget* GlesRenderer::TargetFor(const FrameDrawList& view) {
    auto& target = targets_[view.targetPicture];
    if (target && target->size() == view.viewport) return target.get();
    std::string error;
    target = GlRenderTarget::Create(view.viewport, error);
    if (!target) Debug::LogError("a camera's picture is not drawn: " + error);
    return target.get();
}

void GlesRenderer::DrawTargets(const FrameDrawList& frame) {
    if (frame.targets.empty()) return;
    GLint screen = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
    for (const FrameDrawList& view : frame.targets) {
        GlRenderTarget* target = TargetFor(view);
        if (!target) continue;
        target->Bind();
        glViewport(0, 0, view.viewport.x, view.viewport.y);
        glClearColor(view.background.r, view.background.g, view.background.b, view.background.a);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        scene_.Upload(view);
        // Camera views get no sun shadows: texture 0 and an identity matrix stand for none.
        scene_.DrawOpaque(view, glm::mat4(1.0f), 0);
        scene_.DrawTransparent(view);
        // Registered on every draw, because a resized target has a new texture.
        textures_.SetTarget(view.targetPicture, target->texture());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
}

void GlesRenderer::Render(const FrameDrawList& frame) {
    DrawTargets(frame);
    // Must follow DrawTargets, which uploads each view's data through the same scene pass.
    scene_.Upload(frame);
    const glm::mat4 light = frame.shadows ? GlShadowMap::LightMatrix(frame) : glm::mat4(1.0f);
    const GLuint shadows = DrawShadows(frame, light);

    // Set after the shadow pass, which leaves the viewport at the map's size.
    glViewport(0, 0, frame.viewport.x, frame.viewport.y);
    const glm::vec4 clear = frame.hasCamera ? frame.background : glm::vec4(0, 0, 0, 1);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawWorld(frame, light, shadows);
    ui_.Draw(frame.ui, frame.viewport);
}

// The sky needs the opaque depths to fill only the gaps. Blended passes come later because they
// mix with the colour already there.
void GlesRenderer::DrawWorld(const FrameDrawList& frame, const glm::mat4& light, GLuint shadows) {
    scene_.DrawOpaque(frame, light, shadows);
    sky_.Draw(frame);
    quads_.DrawDecals(frame);
    scene_.DrawTransparent(frame);
    quads_.DrawParticles(frame);
}

// Drivers may put off shader work until the first draw with a given state, so this makes real
// draws of the kinds a frame uses.
void GlesRenderer::Prepare() {
    scene_.UploadMeshes();
    textures_.UploadAll();
    const FrameDrawList warm = WarmUpFrame::Build(MeshLibrary::Instance(), PictureLibrary::Instance());
    const glm::mat4 nowhere = WarmUpFrame::Nowhere();
    GLint screen = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
    glEnable(GL_SCISSOR_TEST);
    // An empty scissor box discards every fragment and limits clears too, so the bound framebuffer
    // keeps its picture.
    glScissor(0, 0, 0, 0);
    scene_.Upload(warm);
    const GLuint shadows = DrawShadows(warm, nowhere);
    DrawWorld(warm, nowhere, shadows);
    DrawWorld(warm, nowhere, 0);  // a level without the sun's shadows
    ui_.Draw(warm.ui, glm::ivec2(16));
    std::string error;
    // This target lives only for the block, so the framebuffer bound on entry is restored after
    // it.
    if (const auto picture = GlRenderTarget::Create({16, 16}, error)) {  // as the minimap's
        picture->Bind();
        scene_.DrawOpaque(warm, nowhere, 0);
        scene_.DrawTransparent(warm);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace uf
