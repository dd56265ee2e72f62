#pragma once
#include <cstdint>

#include "engine/render/Renderer.h"

namespace uf {

// The headless renderer: draws nothing and is not even handed a current list. What the frame
// would have drawn is still readable through RenderSystem::LastFrame(), gathered on request.
class NullRenderer final : public Renderer {
public:
    void Render(const FrameDrawList&) override { ++frames_; }
    bool DrawsFrames() const override { return false; }
    std::uint64_t frames() const { return frames_; }

private:
    std::uint64_t frames_ = 0;
};

}  // namespace uf
