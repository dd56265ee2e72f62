#pragma once
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/UiPaintList.h"

namespace uf {

class Font;

// The user interface's draw list as triangles in screen pixels, in draw order, split into runs
// that share a texture (a font atlas; solid shapes use the atlas's solid texel, so they join any
// run; a sprite's picture, with the rect mapped over the whole picture and fills cutting it). Built on the CPU; the GL
// pass only uploads and draws it.
class UiGeometry {
public:
    static constexpr int kPlainTexture = -1;  // a solid white texture, when there is no font

    struct Vertex {
        glm::vec2 position{0.0f};
        glm::vec2 uv{0.0f};
        glm::vec4 color{1.0f};
    };
    struct Batch {
        int atlas = kPlainTexture;         // index into the font's atlases
        std::size_t first = 0, count = 0;  // vertices
        int picture = -1;                  // a sprite's picture (then `atlas` does not count); -1 for none
    };

    // `font` may be null: then text is skipped.
    void Build(const UiPaintList& list, const Font* font);
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<Batch>& batches() const { return batches_; }

    // The visible part of a quad as a fan of triangles (points[0], points[i], points[i + 1]);
    // empty when nothing of it shows.
    static std::vector<glm::vec2> FillFan(const PaintQuad& quad);

private:
    void UseAtlas(int atlas);
    void UsePicture(int picture);
    glm::vec2 SolidUv() const;
    void AddQuad(const PaintQuad& quad);
    void AddText(const PaintText& text, const Font& font);
    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);

    const Font* font_ = nullptr;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
};

}  // namespace uf
