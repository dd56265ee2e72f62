#pragma once
#include <GLES3/gl3.h>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace uf {

// A picture a camera draws into (the minimap's view): a colour texture the user interface samples
// and a depth buffer, of a fixed size. Needs a current GLES 3.0 context for its whole life.
class GlRenderTarget {
public:
    static std::unique_ptr<GlRenderTarget> Create(glm::ivec2 size, std::string& error);
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    void Bind() const;
    GLuint texture() const { return color_; }
    glm::ivec2 size() const { return size_; }

private:
    GlRenderTarget() = default;
    glm::ivec2 size_{0};
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace uf
