/*
 * Draws frames into a framebuffer of its own and reads them back as pictures. Create builds the
 * context, then the framebuffer, then the renderer, since each GL object needs a current context.
 * The drawing and reading methods make that context current first, as another may have been in use
 * since.
 */
#include "engine/render/OffscreenRenderer.h"

#include "engine/render/PngFile.h"

namespace uf {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(glm::ivec2 size, std::string& error) {
    std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer());
    r->context_ = EglOffscreenContext::Create(error);
    if (!r->context_) return nullptr;
    r->framebuffer_ = GlFramebuffer::Create(size, error);
    if (!r->framebuffer_) return nullptr;
    r->gles_ = GlesRenderer::Create(error);
    if (!r->gles_) return nullptr;
    return r;
}

OffscreenRenderer::~OffscreenRenderer() {
    // GL objects are deleted in the current context. The context is null when Create failed at its
    // first step.
    if (context_) context_->MakeCurrent();
    gles_.reset();
    framebuffer_.reset();
}

void OffscreenRenderer::Render(const FrameDrawList& frame) {
    context_->MakeCurrent();
    framebuffer_->Bind();
    gles_->Render(frame);
}

void OffscreenRenderer::Prepare() {
    context_->MakeCurrent();
    framebuffer_->Bind();
    gles_->Prepare();
}

Picture OffscreenRenderer::Read() {
    context_->MakeCurrent();
    return framebuffer_->Read();
}

bool OffscreenRenderer::SavePng(const std::string& path, std::string& error) {
    return PngFile::Write(path, Read(), error);
}

void OffscreenRenderer::Finish() {
    context_->MakeCurrent();
    glFinish();
}

}  // namespace uf
