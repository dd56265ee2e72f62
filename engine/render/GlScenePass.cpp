#include "engine/render/GlScenePass.h"

#include <cstdint>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/FrameDrawList.h"
#include "engine/render/GlSceneShaders.h"
#include "engine/render/MeshLibrary.h"

namespace uf {

namespace {

constexpr GLuint kPosition = 0, kNormal = 1, kModel = 2, kColor = 6;
constexpr std::size_t kInstanceFloats = 20;  // a 4x4 model matrix, then the colour
constexpr GLsizei kInstanceStride = kInstanceFloats * sizeof(float);

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

int FogModeCode(const FrameDrawList& f) {
    if (!f.fog) return 0;
    switch (f.fogMode) {
        case FogMode::Linear: return 1;
        case FogMode::Exponential: return 2;
        case FogMode::ExponentialSquared: return 3;
    }
    return 0;
}

}  // namespace

GlScenePass::~GlScenePass() {
    for (const GpuMesh& m : meshes_) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vertices) glDeleteBuffers(1, &m.vertices);
        if (m.indices) glDeleteBuffers(1, &m.indices);
    }
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

bool GlScenePass::Init(std::string& error) {
    if (!program_.Build(kSceneVertexShader, kSceneFragmentShader, error)) return false;
    const auto u = [this](const char* name) { return program_.Uniform(name); };
    uniforms_ = {u("uViewProjection"), u("uCameraPosition"), u("uAmbient"),      u("uSunDirection"),
                 u("uSunColor"),       u("uPointCount"),     u("uPointPosition"), u("uPointColor"),
                 u("uPointRange"),     u("uFogMode"),        u("uFogColor"),      u("uFogParams")};
    glGenBuffers(1, &instanceBuffer_);
    return true;
}

const GlScenePass::GpuMesh& GlScenePass::MeshFor(int id) {
    if (static_cast<std::size_t>(id) >= meshes_.size()) meshes_.resize(static_cast<std::size_t>(id) + 1);
    GpuMesh& m = meshes_[static_cast<std::size_t>(id)];
    if (m.vao) return m;
    const MeshData& data = MeshLibrary::Instance().Get(id);
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshData::Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex), Offset(0));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex), Offset(sizeof(glm::vec3)));
    glGenBuffers(1, &m.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    for (GLuint a = kModel; a <= kColor; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return m;
}

void GlScenePass::SetUniforms(const FrameDrawList& f) const {
    const glm::mat4 viewProjection = f.projection * f.view;
    glUniformMatrix4fv(uniforms_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(uniforms_.cameraPosition, 1, glm::value_ptr(f.cameraPosition));
    glUniform3fv(uniforms_.ambient, 1, glm::value_ptr(f.ambient));
    glUniform3fv(uniforms_.sunDirection, 1, glm::value_ptr(f.sunDirection));
    const glm::vec3 sun = f.hasSun ? f.sunColor : glm::vec3(0.0f);
    glUniform3fv(uniforms_.sunColor, 1, glm::value_ptr(sun));
    glm::vec3 positions[FrameDrawList::kMaxPointLights]{}, colors[FrameDrawList::kMaxPointLights]{};
    float ranges[FrameDrawList::kMaxPointLights]{};
    const std::size_t count = std::min(f.pointLights.size(), FrameDrawList::kMaxPointLights);
    for (std::size_t i = 0; i < count; ++i) {
        positions[i] = f.pointLights[i].position;
        colors[i] = f.pointLights[i].color;
        ranges[i] = f.pointLights[i].range;
    }
    glUniform1i(uniforms_.pointCount, static_cast<GLint>(count));
    glUniform3fv(uniforms_.pointPosition, FrameDrawList::kMaxPointLights, glm::value_ptr(positions[0]));
    glUniform3fv(uniforms_.pointColor, FrameDrawList::kMaxPointLights, glm::value_ptr(colors[0]));
    glUniform1fv(uniforms_.pointRange, FrameDrawList::kMaxPointLights, ranges);
    glUniform1i(uniforms_.fogMode, FogModeCode(f));
    glUniform3fv(uniforms_.fogColor, 1, glm::value_ptr(f.fogColor));
    glUniform3f(uniforms_.fogParams, f.fogStart, f.fogEnd, f.fogDensity);
}

void GlScenePass::UploadInstances(const FrameDrawList& f) {
    instanceData_.resize((f.opaque.size() + f.transparent.size()) * kInstanceFloats);
    float* out = instanceData_.data();
    for (const auto* list : {&f.opaque, &f.transparent})
        for (const DrawItem& item : *list) {
            const float* m = glm::value_ptr(item.model);
            std::copy(m, m + 16, out);
            std::copy(glm::value_ptr(item.color), glm::value_ptr(item.color) + 4, out + 16);
            out += kInstanceFloats;
        }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A fresh store each frame, so the driver never waits on last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)), instanceData_.data(),
                 GL_STREAM_DRAW);
}

void GlScenePass::DrawRuns(const std::vector<DrawItem>& items, std::size_t firstInstance) {
    for (std::size_t i = 0; i < items.size();) {
        std::size_t end = i + 1;
        while (end < items.size() && items[end].mesh == items[i].mesh) ++end;
        const GpuMesh& mesh = MeshFor(items[i].mesh);
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        const std::size_t base = (firstInstance + i) * kInstanceStride;
        for (GLuint column = 0; column < 4; ++column)
            glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                                  Offset(base + column * 4 * sizeof(float)));
        glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, kInstanceStride, Offset(base + 16 * sizeof(float)));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, Offset(0),
                                static_cast<GLsizei>(end - i));
        i = end;
    }
}

void GlScenePass::Draw(const FrameDrawList& f) {
    if (!f.hasCamera || (f.opaque.empty() && f.transparent.empty())) return;
    glUseProgram(program_.id());
    SetUniforms(f);
    UploadInstances(f);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the view mirrors z (we look along +z), which turns front faces clockwise
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawRuns(f.opaque, 0);
    if (!f.transparent.empty()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        DrawRuns(f.transparent, f.opaque.size());
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
}

}  // namespace uf
