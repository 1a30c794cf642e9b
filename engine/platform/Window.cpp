#include "engine/platform/Window.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>

#include <dlfcn.h>
#include <link.h>
#endif

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/DisplayLoss.h"
#include "engine/platform/detail/WindowManager.h"

namespace engine {

namespace {

SDL_Window* AsWindow(void* w) {
    return static_cast<SDL_Window*>(w);
}

#ifdef __EMSCRIPTEN__
// A browser's WebGL 2 is OpenGL ES 3.0, whatever profile is asked for.
GlProfile g_requiredProfile = GlProfile::Es30;
#else
GlProfile g_requiredProfile = GlProfile::None;
#endif

void SetContextAttributes(GlProfile profile) {
    if (profile == GlProfile::Core33) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);
    }
}

// Keeps every library loaded so far (the GL driver stack among them) in memory until exit.
// Drivers unloaded at SDL shutdown leave their one-time allocations behind as leaks with no
// module to name, and some cannot be loaded again cleanly after a dlclose.
void PinLoadedLibraries() {
#ifndef __EMSCRIPTEN__
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0])
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

}  // namespace

// Under the leak checker: SDL's session-bus connection (X11 video) keeps a buffer that D-Bus
// only frees at its own shutdown, which SDL does not run.
// NOLINTBEGIN(bugprone-reserved-identifier): the name the leak checker calls
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
// NOLINTEND(bugprone-reserved-identifier)

void FitWindowSize(int& width, int& height, int maxWidth, int maxHeight) {
    if (width <= maxWidth && height <= maxHeight) return;
    const double k =
        std::min(static_cast<double>(maxWidth) / width, static_cast<double>(maxHeight) / height);
    width = std::clamp(static_cast<int>(width * k), 1, maxWidth);
    height = std::clamp(static_cast<int>(height * k), 1, maxHeight);
}

namespace {
void CapWindowSize(int& width, int& height, int maxWidth, int maxHeight, const char* what) {
    if (maxWidth <= 0 || maxHeight <= 0) return;
    const int askedW = width, askedH = height;
    FitWindowSize(width, height, maxWidth, maxHeight);
    if (width == askedW && height == askedH) return;
    Log::Warning("platform: a window of " + std::to_string(askedW) + " x " +
                 std::to_string(askedH) + " is more than " + what + " holds (" +
                 std::to_string(maxWidth) + " x " + std::to_string(maxHeight) + "); opening " +
                 std::to_string(width) + " x " + std::to_string(height));
}
// The window surface's formats.
void SetFrameAttributes() {
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // The renderer multisamples into a framebuffer of its own and resolves into this one: a
    // multisampled window surface is resolved by the driver at swap and read-back, which some
    // drivers (Mesa's software one among them) do from a single sample.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
}

// Shrinks the window (width and height, in window units) to what the driver draws into.
void HoldToDriverSize(SDL_Window* window, int& width, int& height) {
    GLint renderbuffer = 0, viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    int drawableW = 0, drawableH = 0;
    SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
    const int maxW = std::min<int>(renderbuffer, viewport[0]),
              maxH = std::min<int>(renderbuffer, viewport[1]);
    if (maxW > 0 && maxH > 0 && drawableW > 0 && drawableH > 0 &&
        (drawableW > maxW || drawableH > maxH)) {
        // The drawable may be the window times the display's pixel density.
        int fitW = drawableW, fitH = drawableH;
        FitWindowSize(fitW, fitH, maxW, maxH);
        const int newW =
            std::max(1, static_cast<int>(static_cast<long long>(width) * fitW / drawableW));
        const int newH =
            std::max(1, static_cast<int>(static_cast<long long>(height) * fitH / drawableH));
        Log::Warning("platform: a window of " + std::to_string(width) + " x " +
                     std::to_string(height) + " is more than the driver draws (" +
                     std::to_string(maxW) + " x " + std::to_string(maxH) + " pixels); opening " +
                     std::to_string(newW) + " x " + std::to_string(newH));
        width = newW;
        height = newH;
        SDL_SetWindowSize(window, width, height);
    }
}
}  // namespace

void SetRequiredGlProfile(GlProfile profile) {
    g_requiredProfile = profile;
}

std::unique_ptr<Window> Window::Create(const WindowSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("platform: no video: ") + SDL_GetError());
        return nullptr;
    }
    SetFrameAttributes();

    // No larger than the display: a window past it costs gigabytes and seconds a frame, and
    // shows only in part. (The offscreen and dummy drivers have no display to speak of.)
    int width = settings.width, height = settings.height;
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    SDL_Rect display{};
    if (driver != "offscreen" && driver != "dummy" && SDL_GetDisplayBounds(0, &display) == 0)
        CapWindowSize(width, height, display.w, display.h, "the display");

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    // Owns the video subsystem reference from here on.
    std::unique_ptr<Window> w(new Window());
    SDL_GLContext context = nullptr;
    // Desktop GL first; a GLES-only driver (phones, some EGL setups) refuses it at window or
    // context creation, so both are retried with the ES profile.
    for (GlProfile profile : {GlProfile::Core33, GlProfile::Es30}) {
        if (g_requiredProfile != GlProfile::None && profile != g_requiredProfile) continue;
        // EGL picks its config when the window is made, so the profile is set before that.
        SetContextAttributes(profile);
        SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                              SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (!window) {
            Log::Warning(std::string("platform: window refused: ") + SDL_GetError());
            continue;
        }
        context = SDL_GL_CreateContext(window);
        if (context) {
            w->_window = window;
            w->_profile = profile;
            break;
        }
        Log::Warning(std::string("platform: ") +
                     (profile == GlProfile::Core33 ? "OpenGL 3.3 core" : "OpenGL ES 3.0") +
                     " context refused: " + SDL_GetError());
        SDL_DestroyWindow(window);
    }
    if (!w->_window) {
        Log::Error("platform: no OpenGL context could be made");
        return nullptr;  // the destructor releases the video subsystem
    }
    w->_context = context;
    PinLoadedLibraries();
    SDL_GL_MakeCurrent(AsWindow(w->_window), context);
    // Adaptive vsync first, then plain; neither is fatal.
    w->_vsync =
        settings.vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    if (!settings.vsync) SDL_GL_SetSwapInterval(0);
    // Nor larger than the driver can draw into: the frame goes through a renderbuffer of the
    // drawable's size.
    HoldToDriverSize(AsWindow(w->_window), width, height);
    w->_fullscreen = settings.fullscreen;
    w->_windowed = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height};

    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::Info(std::string("platform: OpenGL ") + (version ? version : "?") + " on " +
              (renderer ? renderer : "?") + (w->_vsync ? ", vsync" : ", no vsync"));
    return w;
}

Window::~Window() {
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) SDL_DestroyWindow(AsWindow(_window));
    DisplayLoss::Release();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Size(int& width, int& height) const {
    SDL_GetWindowSize(AsWindow(_window), &width, &height);
}

void Window::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(AsWindow(_window), &width, &height);
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(AsWindow(_window));
}

void Window::SetFullscreen(bool fullscreen) {
    if (fullscreen == _fullscreen) return;
    SDL_Window* window = AsWindow(_window);
    if (!fullscreen) {
        if (!_borderless && SDL_SetWindowFullscreen(window, 0) != 0) {
            Log::Warning(std::string("platform: leaving full screen refused: ") + SDL_GetError());
            return;
        }
        if (_borderless) SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, _windowed.w, _windowed.h);
        SDL_SetWindowPosition(window, _windowed.x, _windowed.y);
        _fullscreen = _borderless = false;
        return;
    }
    SDL_GetWindowPosition(window, &_windowed.x, &_windowed.y);
    SDL_GetWindowSize(window, &_windowed.w, &_windowed.h);
    if (detail::HasWindowManager(_window)) {
        if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
            _fullscreen = true;
            return;
        }
        Log::Warning(std::string("platform: full screen refused: ") + SDL_GetError());
    }
    // Nobody to carry out a full-screen request: cover the display with a plain window.
    SDL_Rect display;
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &display) != 0) {
        Log::Warning(std::string("platform: no display size for full screen: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, display.x, display.y);
    SDL_SetWindowSize(window, display.w, display.h);
    _fullscreen = _borderless = true;
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(AsWindow(_window), title.c_str());
}

std::uint32_t Window::id() const {
    return SDL_GetWindowID(AsWindow(_window));
}

bool Window::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    DrawableSize(width, height);
    if (width <= 0 || height <= 0) return false;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    rgba.assign(row * static_cast<std::size_t>(height), 0);
    while (glGetError() != GL_NO_ERROR) {
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() != GL_NO_ERROR) {
        Log::Error("platform: reading the back buffer failed");
        return false;
    }
    // GL's rows run bottom-up; images run top-down.
    std::vector<std::uint8_t> tmp(row);
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = rgba.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    return true;
}

}  // namespace engine
