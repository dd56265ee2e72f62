/*
 * Opens an SDL window with an OpenGL ES 3.0 context in stages and undoes them in the destructor.
 * Each stage that succeeds is noted in videoStarted_, window_ or context_ of a half-built object,
 * so an early return from Open releases just what was reached. The size, refresh, swap and read
 * methods then work on that window and expect an Open that succeeded.
 */
#include "engine/app/DesktopWindow.h"

#include <SDL2/SDL.h>

#include "engine/app/DesktopOptions.h"
#include "engine/render/GlFramebuffer.h"

namespace uf {

namespace {

// SDL uses these values when it creates the window and the context, so this has to run before
// SDL_CreateWindow; a window that already exists would not pick them up.
void AskForGles3() {
    // EGL on X11 too: the renderer links libGLESv2 and EGL directly, as a phone build does.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // Keeps SDL from turning mouse events into touch events as well, which would report one click
    // twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const DesktopOptions& options, std::string& error) {
    std::unique_ptr<DesktopWindow> w(new DesktopWindow());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->videoStarted_ = true;
    AskForGles3();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow("Undead Front", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("no OpenGL ES 3.0 context for the window: ") + SDL_GetError();
        return nullptr;
    }
    // A refused swap interval is no error: vsync_ stays false and the window is still returned.
    w->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    return w;
}

DesktopWindow::~DesktopWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 DesktopWindow::WindowSize() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 DesktopWindow::DrawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

int DesktopWindow::RefreshRate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

void DesktopWindow::ToggleFullscreen() {
    // The constant holds more than one bit, SDL_WINDOW_FULLSCREEN among them, so either kind of
    // fullscreen counts as full.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void DesktopWindow::Present() { SDL_GL_SwapWindow(window_); }

Picture DesktopWindow::ReadFrame() const {
    // Framebuffer 0 is the window's own. Its back buffer is undefined after a swap, so the read
    // has to come before Present.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ReadBoundFramebuffer(DrawableSize());
}

}  // namespace uf
