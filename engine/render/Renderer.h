#pragma once
#include <optional>

#include <glm/vec2.hpp>

namespace uf {

struct FrameDrawList;

// Draws a frame's draw list somewhere: nowhere (NullRenderer), a window or an offscreen image.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(const FrameDrawList& frame) = 0;
    // A renderer with a size of its own (an offscreen image); otherwise frames are gathered for
    // the input state's screen size.
    virtual std::optional<glm::ivec2> FixedSize() const { return std::nullopt; }
    // False for a renderer that only counts frames: the render system then skips gathering the
    // list until someone reads it, so headless runs pay nothing for drawing.
    virtual bool DrawsFrames() const { return true; }
    // After a scene has loaded: puts what the libraries now hold (meshes, pictures) where the
    // renderer draws from, and readies its drawing, so that the level's frames do not pay for it.
    // Touches no pixel of the frame being shown.
    virtual void Prepare() {}
};

}  // namespace uf
