#pragma once
#include <GLES3/gl3.h>
#include <string>
#include <vector>

#include "engine/render/GlProgram.h"

namespace uf {

struct DrawItem;
struct FrameDrawList;

// Draws the scene's meshes: one instanced draw per run of items with the same mesh, opaque ones
// first, then the see-through ones back to front with blending and without depth writes.
// Needs a current GLES 3.0 context for its whole life.
class GlScenePass {
public:
    GlScenePass() = default;
    ~GlScenePass();
    GlScenePass(const GlScenePass&) = delete;
    GlScenePass& operator=(const GlScenePass&) = delete;

    bool Init(std::string& error);
    void Draw(const FrameDrawList& frame);

private:
    struct GpuMesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    struct Uniforms {
        GLint viewProjection, cameraPosition, ambient, sunDirection, sunColor, pointCount, pointPosition, pointColor,
            pointRange, fogMode, fogColor, fogParams;
    };

    const GpuMesh& MeshFor(int id);
    void SetUniforms(const FrameDrawList& frame) const;
    void UploadInstances(const FrameDrawList& frame);
    void DrawRuns(const std::vector<DrawItem>& items, std::size_t firstInstance);

    GlProgram program_;
    Uniforms uniforms_{};
    GLuint instanceBuffer_ = 0;
    std::vector<GpuMesh> meshes_;  // by mesh library id; built on first use
    std::vector<float> instanceData_;
};

}  // namespace uf
