#pragma once
#include <GLES3/gl3.h>
#include <glm/mat4x4.hpp>
#include <string>
#include <vector>

#include "engine/render/GlProgram.h"

namespace uf {

struct DrawItem;
struct FrameDrawList;
class GlTextureCache;

// Draws the scene's meshes: one instanced draw per run of items with the same mesh (a skinned
// mesh alone, with its joint palette), opaque ones first, then the see-through ones back to
// front with blending and without depth writes. Also fills the sun's shadow map with the opaque
// casters. Needs a current GLES 3.0 context for its whole life.
class GlScenePass {
public:
    explicit GlScenePass(GlTextureCache& textures) : textures_(textures) {}
    ~GlScenePass();
    GlScenePass(const GlScenePass&) = delete;
    GlScenePass& operator=(const GlScenePass&) = delete;

    bool Init(std::string& error);
    // Puts every mesh of the mesh library on the GPU that is not there yet.
    void UploadMeshes();
    // Puts this frame's instances on the GPU; before DrawShadowCasters and Draw.
    void Upload(const FrameDrawList& frame);
    // Depth from the sun into the bound shadow map.
    void DrawShadowCasters(const FrameDrawList& frame, const glm::mat4& lightMatrix);
    // `shadowMap` 0 for none.
    void DrawOpaque(const FrameDrawList& frame, const glm::mat4& lightMatrix, GLuint shadowMap);
    void DrawTransparent(const FrameDrawList& frame);

private:
    struct GpuMesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
        int picture = -1;
        bool closed = false;  // no hole in its surface: its back faces never cast a shadow of their own
    };
    struct Uniforms {
        GLint viewProjection, cameraPosition, ambient, sunDirection, sunColor, pointCount, pointPosition, pointColor,
            pointRange, fogMode, fogColor, fogParams, picture, shadowMap, shadowStrength, shadowTexel, shadowMatrix,
            joints;
    };
    struct Program {
        GlProgram program;
        Uniforms u{};
    };
    // Plain: for meshes without a picture. The shaded ones come first, then the depth-only ones.
    enum Variant { kStatic, kSkinned, kStaticPlain, kSkinnedPlain, kDepthStatic, kDepthSkinned, kVariants };
    static constexpr int kShadedVariants[] = {kStatic, kSkinned, kStaticPlain, kSkinnedPlain};

    const GpuMesh& MeshFor(int id);
    static int VariantFor(const DrawItem& item, const GpuMesh& mesh, bool depthOnly);
    void SetUniforms(const Program& p, const FrameDrawList& frame, const glm::mat4& viewProjection,
                     const glm::mat4& lightMatrix, bool shadows) const;
    void DrawRuns(const FrameDrawList& frame, const std::vector<DrawItem>& items, std::size_t firstInstance,
                  bool depthOnly);

    GlTextureCache& textures_;
    Program programs_[kVariants];
    GLuint instanceBuffer_ = 0;
    std::vector<GpuMesh> meshes_;  // by mesh library id; built on first use
    std::vector<float> instanceData_;
};

}  // namespace uf
