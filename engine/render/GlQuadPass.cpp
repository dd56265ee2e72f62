/*
 * Draws textured, coloured quads that are already in world space. Init builds the program and a
 * vertex layout over one buffer; DrawDecals and DrawParticles each hand their list to Draw, which
 * refills that buffer and issues one draw call per run of quads with the same picture and
 * blending. Init must have succeeded before anything is drawn.
 */
#include "engine/render/GlQuadPass.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/FrameDrawList.h"
#include "engine/render/GlTextureCache.h"

namespace uf {

namespace {

constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uPicture, vUv);
}
)";

// Corners 0 and 1 lie on the v = 1 edge of the picture, corners 2 and 3 on the v = 0 edge.
constexpr float kCornerUv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
// Two triangles that share the diagonal from corner 0 to corner 2, so each quad takes six vertices
// without an index buffer.
constexpr int kTriangles[6] = {0, 1, 2, 0, 2, 3};

}  // namespace

GlQuadPass::~GlQuadPass() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlQuadPass::Init(std::string& error) {
    if (!program_.Build(kVertexShader, kFragmentShader, error)) return false;
    viewProjectionUniform_ = program_.Uniform("uViewProjection");
    pictureUniform_ = program_.Uniform("uPicture");
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    // The attribute pointers below record the buffer bound at this moment. Draw later gives the
    // same buffer new storage, so the layout stays valid.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    return true;
}

// Expands the whole list first, so quad i owns vertices i * 6 to i * 6 + 5, then draws it in runs.
// The order of the list is kept, as blending depends on it.
void GlQuadPass::Draw(const FrameDrawList& f, const std::vector<WorldQuad>& quads) {
    vertices_.clear();
    for (const WorldQuad& q : quads)
        for (const int corner : kTriangles) {
            const glm::vec3& p = q.corners[corner];
            vertices_.push_back({{p.x, p.y, p.z},
                                 {kCornerUv[corner][0], kCornerUv[corner][1]},
                                 {q.color.r, q.color.g, q.color.b, q.color.a}});
        }
    glUseProgram(program_.id());
    const glm::mat4 viewProjection = f.projection * f.view;
    glUniformMatrix4fv(viewProjectionUniform_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(pictureUniform_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_DEPTH_TEST);
    // Quads are seen from both sides, whatever their winding.
    glDisable(GL_CULL_FACE);
    // Quads are tested against the scene's depth but leave no depth, so overlapping ones do not
    // cut each other off.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Runs of one picture and one blending in the order given (back to front for particles).
    for (std::size_t i = 0; i < quads.size();) {
        // With pictures 5, 5, 7 and equal blending, the first run draws 12 vertices from 0 and the
        // second 6 from 12.
        std::size_t end = i + 1;
        while (end < quads.size() && quads[end].picture == quads[i].picture && quads[end].additive == quads[i].additive)
            ++end;
        // Additive quads add their colour times alpha and leave the target's alpha alone. The
        // others build up coverage: alpha 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
        if (quads[i].additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, textures_.Get(quads[i].picture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(i * 6), static_cast<GLsizei>((end - i) * 6));
        i = end;
    }
    glBindVertexArray(0);
    // Clearing depth obeys this mask too, so it has to be on again before the next clear.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlQuadPass::DrawDecals(const FrameDrawList& f) {
    if (!f.hasCamera || f.decals.empty()) return;
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values move the depth nearer to the camera, by an amount that grows with the slope
    // of the surface. The offset is switched off afterwards so that it does not reach later draws.
    glPolygonOffset(-2.0f, -8.0f);
    Draw(f, f.decals);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlQuadPass::DrawParticles(const FrameDrawList& f) {
    if (!f.hasCamera || f.particles.empty()) return;
    Draw(f, f.particles);
}

}  // namespace uf
