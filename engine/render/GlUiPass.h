#pragma once
#include <GLES3/gl3.h>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/GlProgram.h"
#include "engine/render/UiGeometry.h"

namespace uf {

class GlTextureCache;
class UiPaintList;

// Draws the user interface over the scene: the draw list's triangles, blended, no depth, with the
// default font's atlases as textures, and sprites' pictures. Needs a current GLES 3.0 context for
// its whole life.
class GlUiPass {
public:
    explicit GlUiPass(GlTextureCache& textures) : textures_(textures) {}
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    bool Init(std::string& error);
    void Draw(const UiPaintList& list, glm::ivec2 screenSize);

private:
    GLuint TextureFor(int atlas);

    GlTextureCache& textures_;
    GlProgram program_;
    GLint screenUniform_ = -1, atlasUniform_ = -1, spriteUniform_ = -1;
    GLuint vao_ = 0, buffer_ = 0, plainTexture_ = 0;
    std::vector<GLuint> atlasTextures_;  // of Font::Default(), uploaded on first use
    UiGeometry geometry_;
};

}  // namespace uf
