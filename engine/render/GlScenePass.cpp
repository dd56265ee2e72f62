/*
 * Draws lists of mesh instances into the bound framebuffer, for the sun's depth, the opaque items
 * and the see-through ones. Upload packs both lists into one instance buffer; the draw methods
 * then set uniforms and GL state, and DrawRuns walks a list, picks a program variant for each run
 * and points the mesh's instance attributes at the right part of that buffer. Init comes first,
 * and Upload must have been given the same frame as the draws, because a position in a list
 * doubles as a position in the buffer. Meshes reach the GPU through MeshFor, ahead of time or on
 * first use.
 */
#include "engine/render/GlScenePass.h"

#include <cstddef>
#include <cstdint>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/FrameDrawList.h"
#include "engine/render/GlSceneShaders.h"
#include "engine/render/GlShadowMap.h"
#include "engine/render/GlTextureCache.h"
#include "engine/render/MeshClosure.h"
#include "engine/render/MeshLibrary.h"

namespace uf {

namespace {

// These must equal the layout locations in the scene vertex shader. A mat4 attribute takes four
// locations, so kModel covers 2 to 5 and the colour follows at 6.
constexpr GLuint kPosition = 0, kNormal = 1, kModel = 2, kColor = 6, kUv = 7, kVertexColor = 8, kJoints = 9,
                 kWeights = 10;
constexpr std::size_t kInstanceFloats = 20;  // a 4x4 model matrix, then the colour
constexpr GLsizei kInstanceStride = kInstanceFloats * sizeof(float);
// The two samplers differ in type, and GL refuses to draw when such samplers share a unit, so they
// need separate ones even when there is no shadow map.
constexpr GLint kPictureUnit = 0, kShadowUnit = 1;

// The view mirrors z (we look along +z), which turns front faces clockwise; a view into a picture
// is also upside down (pictures keep rows from the top), which turns them back.
GLenum FrontFace(const FrameDrawList& f) { return f.targetPicture >= 0 ? GL_CCW : GL_CW; }

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// The numbers are those the fragment shader compares uFogMode with; 0 leaves the colour without
// fog.
int FogModeCode(const FrameDrawList& f) {
    if (!f.fog) return 0;
    switch (f.fogMode) {
        case FogMode::Linear: return 1;
        case FogMode::Exponential: return 2;
        case FogMode::ExponentialSquared: return 3;
    }
    return 0;
}

// Depth [-1, 1] and the map's x and y into 0..1, where the shadow map keeps them.
const glm::mat4 kToMap = glm::mat4(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1);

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
    for (int v = 0; v < kVariants; ++v) {
        // For example, kSkinnedPlain gives skinned without depth or texture, and kDepthSkinned
        // gives skinned and depth. The depth test relies on the depth variants coming last in the
        // enum.
        const bool skinned = v == kSkinned || v == kSkinnedPlain || v == kDepthSkinned, depth = v >= kDepthStatic;
        const bool textured = v == kStatic || v == kSkinned;
        Program& p = programs_[v];
        if (!p.program.Build(SceneVertexShader(skinned, depth).c_str(), SceneFragmentShader(depth, textured).c_str(),
                             error))
            return false;
        const auto u = [&p](const char* name) { return p.program.Uniform(name); };
        // Filled by position, so the names must stay in the order of the fields in Uniforms. A
        // uniform that a variant does not use gets -1, which GL ignores when it is set.
        p.u = {u("uViewProjection"), u("uCameraPosition"), u("uAmbient"),    u("uSunDirection"), u("uSunColor"),
               u("uPointCount"),     u("uPointPosition"),  u("uPointColor"), u("uPointRange"),   u("uFogMode"),
               u("uFogColor"),       u("uFogParams"),      u("uPicture"),    u("uShadowMap"),    u("uShadowStrength"),
               u("uShadowTexel"),    u("uShadowMatrix"),   u("uJoints")};
    }
    glGenBuffers(1, &instanceBuffer_);
    return true;
}

// Uploads the mesh on its first use; a nonzero vao marks it as done, so later changes to the
// library's data are not picked up. The id must not be negative. The reference lasts only until a
// call with a higher id, which may resize meshes_ and move its elements.
const GlScenePass::GpuMesh& GlScenePass::MeshFor(int id) {
    if (static_cast<std::size_t>(id) >= meshes_.size()) meshes_.resize(static_cast<std::size_t>(id) + 1);
    GpuMesh& m = meshes_[static_cast<std::size_t>(id)];
    if (m.vao) return m;
    const MeshData& data = MeshLibrary::Instance().Get(id);
    using V = MeshData::Vertex;
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(V)), data.vertices.data(),
                 GL_STATIC_DRAW);
    const auto attribute = [](GLuint index, GLint size, GLenum type, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, type, GL_FALSE, sizeof(V), Offset(offset));
    };
    attribute(kPosition, 3, GL_FLOAT, offsetof(V, position));
    attribute(kNormal, 3, GL_FLOAT, offsetof(V, normal));
    attribute(kUv, 2, GL_FLOAT, offsetof(V, uv));
    attribute(kVertexColor, 4, GL_FLOAT, offsetof(V, color));
    // Integers that are not normalised reach the shader as plain floats: joint 7 arrives as 7.0.
    attribute(kJoints, 4, GL_UNSIGNED_SHORT, offsetof(V, joints));
    attribute(kWeights, 4, GL_FLOAT, offsetof(V, weights));
    glGenBuffers(1, &m.indices);
    // The index buffer binding belongs to the vertex array, so this has to happen while m.vao is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    m.picture = data.picture;
    m.closed = IsClosedMesh(data);
    // Model matrix and colour advance once per instance. Their pointers are left to DrawRuns,
    // since the offset differs for each run.
    for (GLuint a = kModel; a <= kColor; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    // Unbound so that a later index buffer binding cannot change this mesh.
    glBindVertexArray(0);
    return m;
}

void GlScenePass::UploadMeshes() {
    for (int id = 0; id < MeshLibrary::Instance().Count(); ++id) MeshFor(id);
}

// Uniforms are stored in the program, so setting them once before a pass is enough and DrawRuns
// only has to switch programs. The joints and the bound textures are left to DrawRuns, as they
// change from run to run.
void GlScenePass::SetUniforms(const Program& p, const FrameDrawList& f, const glm::mat4& viewProjection,
                              const glm::mat4& lightMatrix, bool shadows) const {
    const Uniforms& u = p.u;
    glUseProgram(p.program.id());
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    if (u.cameraPosition < 0) return;  // the depth-only programs need nothing more
    glUniform3fv(u.cameraPosition, 1, glm::value_ptr(f.cameraPosition));
    glUniform3fv(u.ambient, 1, glm::value_ptr(f.ambient));
    glUniform3fv(u.sunDirection, 1, glm::value_ptr(f.sunDirection));
    // Without a sun its colour is black, which removes its term from the lighting without a
    // separate shader.
    const glm::vec3 sun = f.hasSun ? f.sunColor : glm::vec3(0.0f);
    glUniform3fv(u.sunColor, 1, glm::value_ptr(sun));
    glm::vec3 positions[FrameDrawList::kMaxPointLights]{}, colors[FrameDrawList::kMaxPointLights]{};
    float ranges[FrameDrawList::kMaxPointLights]{};
    // Lights beyond the maximum are dropped, the first ones in the list being kept. The arrays are
    // sent whole, with zeros in the unused places, so kMaxPointLights has to fit the shader's
    // arrays of 4.
    const std::size_t count = std::min(f.pointLights.size(), FrameDrawList::kMaxPointLights);
    for (std::size_t i = 0; i < count; ++i) {
        positions[i] = f.pointLights[i].position;
        colors[i] = f.pointLights[i].color;
        ranges[i] = f.pointLights[i].range;
    }
    glUniform1i(u.pointCount, static_cast<GLint>(count));
    glUniform3fv(u.pointPosition, FrameDrawList::kMaxPointLights, glm::value_ptr(positions[0]));
    glUniform3fv(u.pointColor, FrameDrawList::kMaxPointLights, glm::value_ptr(colors[0]));
    glUniform1fv(u.pointRange, FrameDrawList::kMaxPointLights, ranges);
    glUniform1i(u.fogMode, FogModeCode(f));
    glUniform3fv(u.fogColor, 1, glm::value_ptr(f.fogColor));
    glUniform3f(u.fogParams, f.fogStart, f.fogEnd, f.fogDensity);
    glUniform1i(u.picture, kPictureUnit);
    glUniform1i(u.shadowMap, kShadowUnit);
    // At strength 0 the shader returns before it samples the map, so none needs to be bound.
    glUniform1f(u.shadowStrength, shadows ? f.shadowStrength : 0.0f);
    glUniform1f(u.shadowTexel, 1.0f / static_cast<float>(GlShadowMap::kSize));
    // The light matrix applies first, then the shift into the map: a coordinate of -1 becomes 0,
    // and 0.4 becomes 0.7.
    const glm::mat4 toMap = kToMap * lightMatrix;
    glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(toMap));
}

// Packs every item, even those a pass will skip, so that positions stay aligned with the lists.
// With 3 opaque and 2 transparent items, the first transparent one is instance 3, at byte 3 * 80 =
// 240.
void GlScenePass::Upload(const FrameDrawList& f) {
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

// The depth variants take no picture, so only skinning matters for them.
int GlScenePass::VariantFor(const DrawItem& item, const GpuMesh& mesh, bool depthOnly) {
    const bool skinned = item.jointCount > 0;
    if (depthOnly) return skinned ? kDepthSkinned : kDepthStatic;
    if (mesh.picture < 0) return skinned ? kSkinnedPlain : kStaticPlain;
    return skinned ? kSkinned : kStatic;
}

// Goes through the items in order and joins neighbours that one instanced call can draw. Items of
// meshes 4, 4, 9 with equal flags and no joints make two calls, of 2 instances and of 1.
// firstInstance is where this list starts in the instance buffer.
void GlScenePass::DrawRuns(const FrameDrawList& f, const std::vector<DrawItem>& items, std::size_t firstInstance,
                           bool depthOnly) {
    // No variant is -1, so the first run drawn selects its program whatever was in use before.
    int current = -1;
    int culling = -1;  // the shadow pass culls back faces of closed meshes only
    for (std::size_t i = 0; i < items.size();) {
        const bool skinned = items[i].jointCount > 0;
        std::size_t end = i + 1;
        // A skinned item stays alone because its joint palette is a uniform, shared by all
        // instances of a call.
        while (!skinned && end < items.size() && items[end].mesh == items[i].mesh && items[end].jointCount == 0 &&
               items[end].inView == items[i].inView && (!depthOnly || items[end].castShadows == items[i].castShadows))
            ++end;
        // Shadow casters outside the view go only into the shadow map.
        if ((depthOnly && !items[i].castShadows) || (!depthOnly && !items[i].inView)) {
            i = end;
            continue;
        }
        // Comes before the bindings below, since a first upload changes the bound vertex array and
        // array buffer.
        const GpuMesh& mesh = MeshFor(items[i].mesh);
        const int variant = VariantFor(items[i], mesh, depthOnly);
        if (variant != current) {
            glUseProgram(programs_[variant].program.id());
            current = variant;
        }
        // Starting from -1, the first caster sets the state and later ones only when it changes.
        // Culling is left as the last run had it, so the camera passes turn it on themselves.
        if (depthOnly && culling != static_cast<int>(mesh.closed)) {
            culling = static_cast<int>(mesh.closed);
            (mesh.closed ? glEnable : glDisable)(GL_CULL_FACE);
        }
        if (skinned) {
            // Each joint is three vec4 rows, so 20 joints send 60. The shader's array has room for
            // 192 rows, which is 64 joints.
            const int joints = std::min(items[i].jointCount, kMaxPaletteJoints);
            glUniform4fv(programs_[variant].u.joints, joints * 3,
                         glm::value_ptr(f.jointRows[static_cast<std::size_t>(items[i].firstJointRow)]));
        }
        if (!depthOnly && mesh.picture >= 0) {
            // DrawOpaque leaves the shadow unit active, and a picture bound there would take the
            // shadow map's place.
            glActiveTexture(GL_TEXTURE0 + kPictureUnit);
            glBindTexture(GL_TEXTURE_2D, textures_.Get(mesh.picture));
        }
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // GLES 3.0 has no base instance for draws, so the start goes into the pointers. With
        // firstInstance 3 and i = 2 the base is 5 * 80 = 400, the second matrix column is at 416
        // and the colour at 464.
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

// The shadow map's framebuffer must be bound already. Depth writes are not switched on here; the
// pass counts on the mask being on, as the camera passes leave it.
void GlScenePass::DrawShadowCasters(const FrameDrawList& f, const glm::mat4& lightMatrix) {
    // The sun's matrix takes the place of the camera's view and projection; the second one is not
    // sent, since SetUniforms stops early for depth programs.
    for (const int v : {kDepthStatic, kDepthSkinned}) SetUniforms(programs_[v], f, lightMatrix, lightMatrix, false);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Open meshes cast whole shadows, both sides; a closed one's nearest surface to the sun always
    // faces it, so its back faces (half its triangles) are culled. The sun's view is not mirrored.
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Positive values push the stored depth away from the sun, so that a lit surface does not
    // shadow itself through rounding.
    glPolygonOffset(2.0f, 4.0f);
    DrawRuns(f, f.opaque, 0, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
}

void GlScenePass::DrawOpaque(const FrameDrawList& f, const glm::mat4& lightMatrix, GLuint shadowMap) {
    if (!f.hasCamera) return;
    const glm::mat4 viewProjection = f.projection * f.view;
    for (const int v : kShadedVariants) SetUniforms(programs_[v], f, viewProjection, lightMatrix, shadowMap != 0);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    // With shadowMap 0 this unbinds the unit, and the strength of 0 set above keeps the shader
    // from sampling it.
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(FrontFace(f));
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawRuns(f, f.opaque, 0, false);
    glBindVertexArray(0);
}

// Comes after DrawOpaque, which fills the depth these items are tested against and sets the depth
// comparison and the culled side this method takes over.
void GlScenePass::DrawTransparent(const FrameDrawList& f) {
    if (!f.hasCamera || f.transparent.empty()) return;
    const glm::mat4 viewProjection = f.projection * f.view;
    // See-through items get sunlight without shadows, so the identity matrix has no effect on the
    // picture.
    for (const int v : kShadedVariants) SetUniforms(programs_[v], f, viewProjection, glm::mat4(1.0f), false);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(FrontFace(f));
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // The transparent instances follow the opaque ones in the buffer, hence the start at
    // f.opaque.size().
    DrawRuns(f, f.transparent, f.opaque.size(), false);
    // Depth writes go back on for the next depth clear, which obeys the mask, and for the next
    // shadow pass.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace uf
