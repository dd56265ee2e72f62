/*
 * Makes an OpenGL ES 3 context that needs no window, or reports why it cannot. Displays() lists
 * the EGL displays in order of preference, and Create() tries each until a context can be made
 * current, collecting the reasons for failure on the way. The resulting object owns the context
 * and any surface, and its destructor releases both. In the browser build Create() just fails with
 * a message.
 */
#include "engine/render/EglOffscreenContext.h"

#ifdef __EMSCRIPTEN__
namespace uf {

// A page draws only into its canvas; the browser build makes its screenshots from there.
std::unique_ptr<EglOffscreenContext> EglOffscreenContext::Create(std::string& error) {
    error = "no offscreen drawing in the browser: a page draws only into its canvas";
    return nullptr;
}
EglOffscreenContext::~EglOffscreenContext() = default;
bool EglOffscreenContext::MakeCurrent() { return display_ && context_ && surface_; }  // never made

}  // namespace uf
#else

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <cstdio>
#include <cstring>
#include <vector>

namespace uf {

namespace {

// Looks for a whole word in a space-separated list. A plain substring search would also accept a
// longer extension name that contains this one, so both neighbours are checked and the search goes
// on after a partial hit.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name))
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

std::string Hex(EGLint code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(code));
    return text;
}

// needsSurface marks a display whose context is made current with a small pbuffer rather than with
// no surface at all.
struct Candidate {
    EGLDisplay display;
    const char* name;
    bool needsSurface;
};

std::vector<Candidate> Displays() {
    std::vector<Candidate> out;
    // Without a display this asks for the client extensions, which can be read before anything is
    // initialised. It may return null, which HasExtension takes as an empty list.
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // Both tests are needed: eglGetProcAddress may return a pointer even for a function the
    // implementation does not support.
    if (getPlatformDisplay && HasExtension(client, "EGL_MESA_platform_surfaceless"))
        out.push_back(
            {getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr), "surfaceless", false});
    auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
    if (getPlatformDisplay && queryDevices && HasExtension(client, "EGL_EXT_platform_device")) {
        // Room for one device only, so the first one reported is the one tried.
        EGLDeviceEXT device = nullptr;
        EGLint count = 0;
        if (queryDevices(1, &device, &count) && count > 0)
            out.push_back({getPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, device, nullptr), "device", false});
    }
    // Added unconditionally, so the list is never empty, though an entry may hold EGL_NO_DISPLAY,
    // which Create() skips.
    out.push_back({eglGetDisplay(EGL_DEFAULT_DISPLAY), "default display", true});
    return out;
}

}  // namespace

std::unique_ptr<EglOffscreenContext> EglOffscreenContext::Create(std::string& error) {
    std::string tried;
    for (const Candidate& c : Displays()) {
        if (c.display == EGL_NO_DISPLAY) continue;
        EGLint major = 0, minor = 0;
        if (!eglInitialize(c.display, &major, &minor)) {
            tried += std::string(tried.empty() ? "" : "; ") + c.name + ": cannot initialise";
            continue;
        }
        // Has to come before eglCreateContext, which makes a context for the API bound on the
        // calling thread.
        eglBindAPI(EGL_OPENGL_ES_API);
        const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE,
                                           EGL_OPENGL_ES3_BIT,
                                           EGL_SURFACE_TYPE,
                                           EGL_PBUFFER_BIT,
                                           EGL_RED_SIZE,
                                           8,
                                           EGL_GREEN_SIZE,
                                           8,
                                           EGL_BLUE_SIZE,
                                           8,
                                           EGL_NONE};
        EGLConfig config = nullptr;
        EGLint configs = 0;
        eglChooseConfig(c.display, configAttributes, &config, 1, &configs);
        const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
        // With no matching config it still tries a context without one, which some implementations
        // allow.
        EGLContext context =
            eglCreateContext(c.display, configs > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
        EGLSurface surface = EGL_NO_SURFACE;
        if (context != EGL_NO_CONTEXT && c.needsSurface && configs > 0) {
            const EGLint pbuffer[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
            surface = eglCreatePbufferSurface(c.display, config, pbuffer);
        }
        // For displays that need no surface, both surfaces are EGL_NO_SURFACE here. The context
        // must be current before glGetString can name the renderer.
        if (context != EGL_NO_CONTEXT && eglMakeCurrent(c.display, surface, surface, context)) {
            // Plain new, because make_unique cannot reach the private constructor. From here on
            // the object's destructor does the cleaning up.
            std::unique_ptr<EglOffscreenContext> made(new EglOffscreenContext());
            made->display_ = c.display;
            made->context_ = context;
            made->surface_ = surface;
            const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
            made->description_ = std::string("EGL ") + c.name + ", " + (renderer ? renderer : "unknown renderer");
            return made;
        }
        // Reads the EGL error before the destroy calls below, which would overwrite it. The text
        // grows like "surfaceless: cannot initialise; device: no GLES 3 context (EGL error
        // 0x3005)".
        tried += std::string(tried.empty() ? "" : "; ") + c.name + ": no GLES 3 context (EGL error " +
                 Hex(eglGetError()) + ")";
        if (surface != EGL_NO_SURFACE) eglDestroySurface(c.display, surface);
        if (context != EGL_NO_CONTEXT) eglDestroyContext(c.display, context);
    }
    error = "no offscreen OpenGL ES 3 context (" + (tried.empty() ? std::string("no EGL display") : tried) + ")";
    return nullptr;
}

EglOffscreenContext::~EglOffscreenContext() {
    // Unbinds first, since EGL puts off destroying a context for as long as it is current.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_) eglDestroySurface(display_, surface_);
    eglDestroyContext(display_, context_);
    // The display stays initialised: EGL displays are shared per process, and terminating one
    // would pull it from under any other context on it.
}

bool EglOffscreenContext::MakeCurrent() { return eglMakeCurrent(display_, surface_, surface_, context_) == EGL_TRUE; }

}  // namespace uf
#endif
