/*
 * Supplies the GLSL text for the scene's program variants. One vertex body and one shaded fragment
 * source serve them all, with the preprocessor names SKINNED, DEPTH_ONLY and TEXTURED choosing the
 * parts; depth-only programs get a separate, empty fragment shader. The two functions assemble the
 * text and must be asked for matching depthOnly values, so that the outputs of one stage meet the
 * inputs of the next.
 */
#include "engine/render/GlSceneShaders.h"

namespace uf {

namespace {

// Has no version line, because SceneVertexShader puts that and the defines in front. Joint j owns
// rows 3j to 3j + 2, so joint 5 reads 15, 16 and 17. Skinning sets w to 1 and so expects weights
// that add up to 1. For the normals, a scale of 2 along x divides by 4 and then multiplies by 2,
// which leaves the inverse scale of 1/2; the lower bound of 1e-12 avoids dividing by zero on a
// flattened axis.
constexpr const char* kVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec2 aUv;
layout(location = 8) in vec4 aVertexColor;
layout(location = 9) in vec4 aJoints;
layout(location = 10) in vec4 aWeights;
uniform mat4 uViewProjection;
#ifdef SKINNED
uniform vec4 uJoints[192];  // 64 joints, three rows of an affine matrix each
// The weighted sum of the joints' rows: three vec4s instead of four whole matrices, which is
// what a software rasteriser's single-threaded vertex stage spends its time on.
vec4 Row(int row) {
    ivec4 i = ivec4(aJoints + 0.5) * 3 + row;
    return uJoints[i.x] * aWeights.x + uJoints[i.y] * aWeights.y + uJoints[i.z] * aWeights.z +
           uJoints[i.w] * aWeights.w;
}
#endif
#ifndef DEPTH_ONLY
uniform mat4 uShadowMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec4 vShadow;
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 local = vec4(aPosition, 1.0);
    vec3 normal = aNormal;
#ifdef SKINNED
    vec4 r0 = Row(0), r1 = Row(1), r2 = Row(2);
    local = vec4(dot(r0, local), dot(r1, local), dot(r2, local), 1.0);
    normal = vec3(dot(r0.xyz, normal), dot(r1.xyz, normal), dot(r2.xyz, normal));
#endif
    vec4 world = model * local;
    gl_Position = uViewProjection * world;
#ifndef DEPTH_ONLY
    // For rotation times scale, the inverse transpose is the model matrix over the squared scales.
    vec3 squared = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz), dot(aModel2.xyz, aModel2.xyz));
    vNormal = mat3(model) * (normal / max(squared, vec3(1e-12)));
    vWorld = world.xyz;
    vColor = aColor * aVertexColor;
    vUv = aUv;
    vShadow = uShadowMatrix * world;
#endif
}
)";

// Adds ambient, sun and point light, then mixes in fog without touching alpha. Surfaces facing
// away from the sun skip the shadow lookup, and points outside the map count as lit. With strength
// 0.6 and half the taps lit, the sun keeps 1 - 0.6 * 0.5 = 0.7. A point light of range 10 at
// distance 5 fades to 0.5, squared 0.25. Linear fog from 10 to 50 at distance 30 leaves (50 - 30)
// / 40 = 0.5 of the colour.
constexpr const char* kFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec4 vShadow;
uniform vec3 uCameraPosition;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform int uPointCount;
uniform vec3 uPointPosition[4];
uniform vec3 uPointColor[4];
uniform float uPointRange[4];
uniform int uFogMode;     // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // start, end, density
uniform sampler2D uPicture;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;  // 0: no shadows
uniform float uShadowTexel;
out vec4 fragColor;
float Sunlit() {
    if (uShadowStrength <= 0.0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Four filtered taps: with the depth comparison filtered too, soft edges of about 3 texels.
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-0.75, -0.75) * uShadowTexel, p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(0.75, -0.75) * uShadowTexel, p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(-0.75, 0.75) * uShadowTexel, p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(0.75, 0.75) * uShadowTexel, p.z));
    return mix(1.0, lit * 0.25, uShadowStrength);
}
void main() {
#ifdef TEXTURED
    vec4 base = vColor * texture(uPicture, vUv);
#else
    vec4 base = vColor;
#endif
    vec3 n = normalize(vNormal);
    float facing = max(dot(n, -uSunDirection), 0.0);
    vec3 light = uAmbient + uSunColor * facing * (facing > 0.0 ? Sunlit() : 1.0);
    for (int i = 0; i < 4; ++i) {
        if (i >= uPointCount) break;
        vec3 toLight = uPointPosition[i] - vWorld;
        float d = length(toLight);
        float fade = clamp(1.0 - d / uPointRange[i], 0.0, 1.0);
        light += uPointColor[i] * fade * fade * max(dot(n, toLight / max(d, 1e-4)), 0.0);
    }
    vec3 color = base.rgb * light;
    float distance = length(vWorld - uCameraPosition);
    float clear = 1.0;
    if (uFogMode == 1) clear = clamp((uFogParams.y - distance) / (uFogParams.y - uFogParams.x), 0.0, 1.0);
    else if (uFogMode == 2) clear = exp(-uFogParams.z * distance);
    else if (uFogMode == 3) { float k = uFogParams.z * distance; clear = exp(-k * k); }
    fragColor = vec4(mix(uFogColor, color, clear), base.a);
}
)";

// Depth is written without any help from the shader, but GLES still needs a fragment stage to link
// a program.
constexpr const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

}  // namespace

std::string SceneVertexShader(bool skinned, bool depthOnly) {
    // The version line has to be the first thing in the source, and the defines must come before
    // the body that tests them.
    std::string source = "#version 300 es\n";
    if (skinned) source += "#define SKINNED\n";
    if (depthOnly) source += "#define DEPTH_ONLY\n";
    return source + kVertexBody;
}

std::string SceneFragmentShader(bool depthOnly, bool textured) {
    // depthOnly wins, so textured has no effect then.
    if (depthOnly) return kDepthFragment;
    std::string source = kFragment;
    // Inserted right after the first line break, so the version line stays first and the define
    // still comes before its test.
    if (textured) source.insert(source.find('\n') + 1, "#define TEXTURED\n");
    return source;
}

}  // namespace uf
