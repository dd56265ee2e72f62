/*
 * Builds a framebuffer whose colour goes into a texture, so that what is drawn there can be
 * sampled later. Create leaves it bound; for later frames Bind selects it and texture() gives the
 * picture.
 */
#include "engine/render/GlRenderTarget.h"

#include "engine/render/GlFramebuffer.h"

namespace uf {

std::unique_ptr<GlRenderTarget> GlRenderTarget::Create(glm::ivec2 size, std::string& error) {
    std::unique_ptr<GlRenderTarget> t(new GlRenderTarget());
    t->size_ = size;
    // A size that GL refuses leaves an attachment without storage, which the completeness check
    // below reports.
    glGenTextures(1, &t->color_);
    glBindTexture(GL_TEXTURE_2D, t->color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has a single level, and GL's default minifying filter wants mipmaps, without
    // which the texture would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Keeps linear filtering at one edge from mixing in texels of the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &t->framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->color_, 0);
    t->depth_ = AttachRenderbuffer(GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT, size);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // The status is printed in decimal: GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT, 0x8CD6, shows as
        // 36054.
        error = "a camera's picture framebuffer is incomplete (status " + std::to_string(status) + ")";
        return nullptr;
    }
    return t;
}

GlRenderTarget::~GlRenderTarget() {
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (color_) glDeleteTextures(1, &color_);
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
}

void GlRenderTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

}  // namespace uf
