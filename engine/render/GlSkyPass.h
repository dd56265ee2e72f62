#pragma once
#include <GLES3/gl3.h>
#include <string>

#include "engine/render/GlProgram.h"

namespace uf {

struct FrameDrawList;

// The sky behind everything: one triangle over the screen at the far plane, coloured by the
// direction each pixel looks in (ground colour below the horizon, blending up to the top colour)
// with a glow and a disc where the sun is. Needs a current GLES 3.0 context for its whole life.
class GlSkyPass {
public:
    GlSkyPass() = default;
    ~GlSkyPass();
    GlSkyPass(const GlSkyPass&) = delete;
    GlSkyPass& operator=(const GlSkyPass&) = delete;

    bool Init(std::string& error);
    void Draw(const FrameDrawList& frame);

private:
    GlProgram program_;
    GLint inverseUniform_ = -1, topUniform_ = -1, horizonUniform_ = -1, groundUniform_ = -1, sunUniform_ = -1,
          sunColorUniform_ = -1;
    GLuint vao_ = 0;
};

}  // namespace uf
