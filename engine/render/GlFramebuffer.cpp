/*
 * Renders off screen and reads the result back into a Picture. Create builds a framebuffer with a
 * colour and a depth renderbuffer, the caller binds it and draws, and Read copies the pixels out
 * with the top row first. The two free functions work on whichever framebuffer is bound, so the
 * right one must be bound before they are called.
 */
#include "engine/render/GlFramebuffer.h"

#include <algorithm>
#include <cstring>

namespace uf {

std::unique_ptr<GlFramebuffer> GlFramebuffer::Create(glm::ivec2 size, std::string& error) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    // The smaller limit wins: a driver maximum of 4096 gives 4096, one of 16384 gives kMaxSide,
    // 8192.
    const int limit = std::min(kMaxSide, static_cast<int>(largest));
    if (size.x <= 0 || size.y <= 0 || size.x > limit || size.y > limit) {
        error = "an offscreen picture must be 1.." + std::to_string(limit) + " pixels on each side, not " +
                std::to_string(size.x) + "x" + std::to_string(size.y);
        return nullptr;
    }
    // Each GL name is stored in the object as soon as it exists, so on the early return below the
    // destructor deletes it. On success the new framebuffer stays bound.
    std::unique_ptr<GlFramebuffer> fb(new GlFramebuffer());
    fb->size_ = size;
    glGenFramebuffers(1, &fb->framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, fb->framebuffer_);
    fb->color_ = AttachRenderbuffer(GL_RGBA8, GL_COLOR_ATTACHMENT0, size);
    fb->depth_ = AttachRenderbuffer(GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT, size);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the offscreen framebuffer is incomplete";
        return nullptr;
    }
    return fb;
}

GlFramebuffer::~GlFramebuffer() {
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
}

void GlFramebuffer::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

Picture GlFramebuffer::Read() const {
    Bind();
    return ReadBoundFramebuffer(size_);
}

GLuint AttachRenderbuffer(GLenum format, GLenum attachment, glm::ivec2 size) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    return buffer;
}

Picture ReadBoundFramebuffer(glm::ivec2 size) {
    const auto w = static_cast<std::size_t>(size.x), h = static_cast<std::size_t>(size.y);
    std::vector<std::uint8_t> rgba(w * h * 4);
    // The copy below expects rows without padding; with an alignment of 8, a row of 3 pixels (12
    // bytes) would take up 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    Picture image{size.x, size.y, std::vector<std::uint8_t>(w * h * 3)};
    for (std::size_t y = 0; y < h; ++y) {  // GL rows start at the bottom
        // Flips the rows: with h = 4, output row 0 comes from GL row 3 and output row 3 from GL
        // row 0.
        const std::uint8_t* from = rgba.data() + (h - 1 - y) * w * 4;
        std::uint8_t* to = image.rgb.data() + y * w * 3;
        for (std::size_t x = 0; x < w; ++x) std::memcpy(to + x * 3, from + x * 4, 3);
    }
    return image;
}

}  // namespace uf
