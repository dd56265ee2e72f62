/*
 * Draws the user interface as textured, blended triangles. Init sets up the program, the vertex
 * layout and a small white texture. Each Draw has UiGeometry turn the paint list into vertices and
 * batches, uploads all vertices at once, then issues one draw call per batch with its texture.
 * Sprite pictures come from the shared texture cache, while font atlases are uploaded and owned
 * here.
 */
#include "engine/render/GlUiPass.h"

#include <cstdint>

#include "engine/render/Font.h"
#include "engine/render/GlTextureCache.h"
#include "engine/render/UiPaintList.h"

namespace uf {

namespace {

// Maps pixels to clip space with y growing upwards: on a screen 800 wide, x = 200 becomes -0.5,
// and y = 0 is the bottom edge.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Coverage scales only the alpha, so glyph edges fade without darkening. The white plain texture
// has coverage 1 and leaves the vertex colour as it is.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
uniform int uSprite;  // 1: a picture in colour, tinted; 0: a font atlas's coverage
out vec4 fragColor;
void main() {
    vec4 texel = texture(uAtlas, vUv);
    fragColor = uSprite == 1 ? vColor * texel : vec4(vColor.rgb, vColor.a * texel.r);
}
)";

GLuint MakeTexture(int width, int height, const std::uint8_t* pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are one byte per pixel and tightly packed. With the default alignment of 4, a row 10
    // wide would be read as 12 bytes and the picture would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    // There are no mipmaps here, so a mipmapped filter would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

}  // namespace

GlUiPass::~GlUiPass() {
    for (const GLuint t : atlasTextures_)
        if (t) glDeleteTextures(1, &t);
    if (plainTexture_) glDeleteTextures(1, &plainTexture_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlUiPass::Init(std::string& error) {
    if (!program_.Build(kVertexShader, kFragmentShader, error)) return false;
    screenUniform_ = program_.Uniform("uScreen");
    atlasUniform_ = program_.Uniform("uAtlas");
    spriteUniform_ = program_.Uniform("uSprite");
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    // The vertex array remembers this buffer for each attribute pointer set below, so it must be
    // bound first. Draw refills the same buffer, which keeps the pointers valid.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    using V = UiGeometry::Vertex;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<const void*>(offsetof(V, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<const void*>(offsetof(V, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<const void*>(offsetof(V, color)));
    glBindVertexArray(0);
    const std::uint8_t white[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    plainTexture_ = MakeTexture(4, 4, white);
    return true;
}

GLuint GlUiPass::TextureFor(int atlas) {
    const Font* font = Font::Default();
    // Without a default font everything falls back to the white texture. Past this point atlas
    // must be a valid index into the font's atlases.
    if (atlas == UiGeometry::kPlainTexture || !font) return plainTexture_;
    const auto index = static_cast<std::size_t>(atlas);
    // New slots start at 0, which means not uploaded; growing the vector keeps the textures
    // already made.
    if (atlasTextures_.size() <= index) atlasTextures_.resize(index + 1, 0);
    if (!atlasTextures_[index]) {
        const Font::Atlas& a = font->atlases()[index];
        atlasTextures_[index] = MakeTexture(a.width, a.height, a.pixels.data());
    }
    return atlasTextures_[index];
}

void GlUiPass::Draw(const UiPaintList& list, glm::ivec2 screenSize) {
    if (list.empty()) return;
    geometry_.Build(list, Font::Default());
    if (geometry_.vertices().empty()) return;
    glUseProgram(program_.id());
    glUniform2f(screenUniform_, static_cast<float>(screenSize.x), static_cast<float>(screenSize.y));
    glUniform1i(atlasUniform_, 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: drawing 0.5 over 1 gives
    // 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Replaces the whole store, so the driver need not wait for draws still reading the previous
    // vertices.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry_.vertices().size() * sizeof(UiGeometry::Vertex)),
                 geometry_.vertices().data(), GL_STREAM_DRAW);
    // With no depth test, batch order is what puts later elements on top; sorting by texture would
    // change the picture.
    for (const UiGeometry::Batch& b : geometry_.batches()) {
        glUniform1i(spriteUniform_, b.picture >= 0 ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, b.picture >= 0 ? textures_.Get(b.picture) : TextureFor(b.atlas));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    }
    glBindVertexArray(0);
    // Only blending is switched off again. Depth testing and culling stay disabled, so a pass that
    // needs them must enable them.
    glDisable(GL_BLEND);
}

}  // namespace uf
