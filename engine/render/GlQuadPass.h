#pragma once
#include <GLES3/gl3.h>
#include <string>
#include <vector>

#include "engine/render/GlProgram.h"

namespace uf {

struct FrameDrawList;
struct WorldQuad;
class GlTextureCache;

// Pictures on flat patches in the world, unlit: decals pressed onto the surfaces under them
// (depth-tested, pulled toward the camera so they win over the surface), then particles, back to
// front, blended by alpha or added. Neither writes depth. Needs a current GLES 3.0 context.
class GlQuadPass {
public:
    explicit GlQuadPass(GlTextureCache& textures) : textures_(textures) {}
    ~GlQuadPass();
    GlQuadPass(const GlQuadPass&) = delete;
    GlQuadPass& operator=(const GlQuadPass&) = delete;

    bool Init(std::string& error);
    void DrawDecals(const FrameDrawList& frame);
    void DrawParticles(const FrameDrawList& frame);

private:
    struct Vertex {
        float position[3];
        float uv[2];
        float color[4];
    };
    void Draw(const FrameDrawList& frame, const std::vector<WorldQuad>& quads);

    GlTextureCache& textures_;
    GlProgram program_;
    GLint viewProjectionUniform_ = -1, pictureUniform_ = -1;
    GLuint vao_ = 0, buffer_ = 0;
    std::vector<Vertex> vertices_;
};

}  // namespace uf
