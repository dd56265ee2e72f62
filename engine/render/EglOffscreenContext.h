#pragma once
#include <memory>
#include <string>

namespace uf {

// A GLES 3.0 context without a window, through EGL: Mesa's surfaceless platform first (needs no
// display server), then an EGL device, then the default display with a tiny pbuffer. Made
// current on creation; one per thread at a time.
class EglOffscreenContext {
public:
    static std::unique_ptr<EglOffscreenContext> Create(std::string& error);
    ~EglOffscreenContext();
    EglOffscreenContext(const EglOffscreenContext&) = delete;
    EglOffscreenContext& operator=(const EglOffscreenContext&) = delete;

    bool MakeCurrent();
    const std::string& description() const { return description_; }  // which platform, which renderer

private:
    EglOffscreenContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    std::string description_;
};

}  // namespace uf
