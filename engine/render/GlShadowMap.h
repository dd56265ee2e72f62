#pragma once
#include <GLES3/gl3.h>
#include <glm/mat4x4.hpp>
#include <string>

namespace uf {

struct FrameDrawList;

// The sun's depth picture: a GLES 3.0 depth texture compared in the shader with filtering, seen
// by an orthographic view along the sun's direction over a square of the shadow distance ahead
// of the camera. The square moves in whole texels, so shadow edges do not crawl as the camera
// moves. Needs a current GLES 3.0 context for its whole life.
class GlShadowMap {
public:
    static constexpr int kSize = 1024;

    GlShadowMap() = default;
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    bool Init(std::string& error);
    // The sun's view-projection for this frame.
    static glm::mat4 LightMatrix(const FrameDrawList& frame);
    // Binds the map as the target, cleared; the caller draws the casters.
    void Begin() const;
    GLuint texture() const { return depth_; }

private:
    GLuint framebuffer_ = 0, depth_ = 0;
};

}  // namespace uf
