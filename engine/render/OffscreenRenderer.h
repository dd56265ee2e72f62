#pragma once
#include <memory>
#include <string>

#include "engine/render/EglOffscreenContext.h"
#include "engine/render/GlFramebuffer.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/Picture.h"
#include "engine/render/Renderer.h"

namespace uf {

// The GLES renderer drawing into a picture of its own, with no window and no display server
// (EGL): what headless screenshots, picture tests and the frame-rate benchmark use.
class OffscreenRenderer final : public Renderer {
public:
    static std::unique_ptr<OffscreenRenderer> Create(glm::ivec2 size, std::string& error);
    ~OffscreenRenderer() override;

    void Render(const FrameDrawList& frame) override;
    void Prepare() override;
    std::optional<glm::ivec2> FixedSize() const override { return framebuffer_->size(); }

    // The last frame drawn (waits for the drawing to finish).
    Picture Read();
    bool SavePng(const std::string& path, std::string& error);
    void Finish();  // waits for the drawing to finish
    const std::string& description() const { return context_->description(); }

private:
    OffscreenRenderer() = default;
    // Destroyed in reverse: the GL objects go while their context is still there.
    std::unique_ptr<EglOffscreenContext> context_;
    std::unique_ptr<GlFramebuffer> framebuffer_;
    std::unique_ptr<GlesRenderer> gles_;
};

}  // namespace uf
