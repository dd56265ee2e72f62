/*
 * Paints the sky behind what is already drawn. Init builds the program, looks up its uniforms and
 * makes a vertex array; Draw fills the uniforms from the frame and draws one triangle at the far
 * plane. The fragment shader turns each pixel back into a world direction and picks its colour
 * from that. Draw must follow the opaque meshes, whose depths hide the sky.
 */
#include "engine/render/GlSkyPass.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/FrameDrawList.h"

namespace uf {

namespace {

// Vertex numbers 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), which covers the whole clip square. z
// equal to w puts the depth at exactly 1.
constexpr const char* kVertexShader = R"(#version 300 es
out vec2 vScreen;
void main() {
    // One triangle covering the screen, from the vertex number alone.
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vScreen = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The inverse matrix carries the pixel to the near and far planes, and the difference is its view
// ray. The ground colour is reached in full at dir.y = -0.25. uSunDirection points away from the
// sun, hence the minus; the disc fades out between about 2.1 and 3.1 degrees from its centre.
constexpr const char* kFragmentShader = R"(#version 300 es
precision highp float;
in vec2 vScreen;
uniform mat4 uInverseViewProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vScreen, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vScreen, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    float up = dir.y;
    vec3 color = up >= 0.0 ? mix(uHorizon, uTop, pow(up, 0.6)) : mix(uHorizon, uGround, smoothstep(0.0, 0.25, -up));
    float toSun = max(dot(dir, -uSunDirection), 0.0);
    color += uSunColor * (pow(toSun, 64.0) * 0.35 + smoothstep(0.9985, 0.9993, toSun));
    fragColor = vec4(color, 1.0);
}
)";

}  // namespace

GlSkyPass::~GlSkyPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlSkyPass::Init(std::string& error) {
    if (!program_.Build(kVertexShader, kFragmentShader, error)) return false;
    inverseUniform_ = program_.Uniform("uInverseViewProjection");
    topUniform_ = program_.Uniform("uTop");
    horizonUniform_ = program_.Uniform("uHorizon");
    groundUniform_ = program_.Uniform("uGround");
    sunUniform_ = program_.Uniform("uSunDirection");
    sunColorUniform_ = program_.Uniform("uSunColor");
    // Holds no attributes: the shader needs only gl_VertexID.
    glGenVertexArrays(1, &vao_);
    return true;
}

void GlSkyPass::Draw(const FrameDrawList& f) {
    if (!f.hasCamera || !f.sky) return;
    glUseProgram(program_.id());
    const glm::mat4 inverse = glm::inverse(f.projection * f.view);
    glUniformMatrix4fv(inverseUniform_, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(topUniform_, 1, glm::value_ptr(f.skyTop));
    glUniform3fv(horizonUniform_, 1, glm::value_ptr(f.skyHorizon));
    glUniform3fv(groundUniform_, 1, glm::value_ptr(f.skyGround));
    glUniform3fv(sunUniform_, 1, glm::value_ptr(f.sunDirection));
    // Black removes both glow and disc, as the shader multiplies them by this colour.
    const glm::vec3 sun = f.hasSun ? f.sunColor : glm::vec3(0.0f);
    glUniform3fv(sunColorUniform_, 1, glm::value_ptr(sun));
    // After the opaque meshes, on the far plane: only where nothing was drawn is it shaded.
    glEnable(GL_DEPTH_TEST);
    // The triangle's depth equals the cleared depth of 1, so GL_LESS would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Writes go back on because a later depth clear would otherwise do nothing.
    glDepthMask(GL_TRUE);
}

}  // namespace uf
