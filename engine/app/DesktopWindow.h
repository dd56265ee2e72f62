#pragma once
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/Picture.h"

struct SDL_Window;

namespace uf {

struct DesktopOptions;

// The game's window: SDL2 with an OpenGL ES 3.0 context (through EGL on X11, as on phones),
// resizable, swapping at the display's rate when the driver allows it.
class DesktopWindow {
public:
    // nullptr with `error` set when there is no display or no GLES 3 context.
    static std::unique_ptr<DesktopWindow> Open(const DesktopOptions& options, std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    SDL_Window* sdl() const { return window_; }
    glm::ivec2 WindowSize() const;    // in the window system's units (mouse coordinates)
    glm::ivec2 DrawableSize() const;  // in pixels
    bool vsync() const { return vsync_; }
    // The display's refresh rate, 60 when it does not say.
    int RefreshRate() const;

    void ToggleFullscreen();
    void Present();
    // The frame drawn and not yet presented.
    Picture ReadFrame() const;

private:
    DesktopWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    bool videoStarted_ = false;
};

}  // namespace uf
