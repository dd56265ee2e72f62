#pragma once
#include <cstdint>

#include "engine/render/Renderer.h"

namespace uf {

// The headless renderer: draws nothing. The frame it was given stays readable through
// RenderSystem::LastFrame(), so tests can see what would have been drawn.
class NullRenderer final : public Renderer {
public:
    void Render(const FrameDrawList&) override { ++frames_; }
    std::uint64_t frames() const { return frames_; }

private:
    std::uint64_t frames_ = 0;
};

}  // namespace uf
