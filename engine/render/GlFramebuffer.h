#pragma once
#include <GLES3/gl3.h>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/Picture.h"

namespace uf {

// An offscreen colour and depth target of a fixed size. Needs a current GLES 3.0 context for its
// whole life.
class GlFramebuffer {
public:
    static std::unique_ptr<GlFramebuffer> Create(glm::ivec2 size, std::string& error);
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    void Bind() const;
    glm::ivec2 size() const { return size_; }
    // What it holds now, waiting for drawing to finish.
    Picture Read() const;

    static constexpr int kMaxSide = 8192;

private:
    GlFramebuffer() = default;
    glm::ivec2 size_{0};
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
};

// The pixels of the bound framebuffer's lower-left `size` area, rows from the top.
Picture ReadBoundFramebuffer(glm::ivec2 size);

// A new renderbuffer of `format` and `size`, attached to the bound framebuffer at `attachment`
// (a colour or the depth buffer); the caller deletes it.
GLuint AttachRenderbuffer(GLenum format, GLenum attachment, glm::ivec2 size);

}  // namespace uf
