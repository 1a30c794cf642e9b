#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct WindowSettings {
    std::string title = "Twofold";
    // Logical size in screen units; the drawable may be larger on high-DPI displays.
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;  // tests and offscreen captures need no visible window
};

enum class GlProfile { None, Core33, Es30 };

// Shrinks width x height, keeping its proportions, until it fits within maxWidth x maxHeight;
// a size that fits is left as it is. Window::Create holds the window to the display and to
// the largest frame the driver draws (GL_MAX_RENDERBUFFER_SIZE, GL_MAX_VIEWPORT_DIMS) this
// way, with a log line.
void FitWindowSize(int& width, int& height, int maxWidth, int maxHeight);

// Which context to ask for; None tries OpenGL 3.3 core, then OpenGL ES 3.0. Tests force ES to
// check that the shaders run as they would on a phone.
void SetRequiredGlProfile(GlProfile profile);

// The game's one window with its OpenGL context. Headless runs never make one.
class Window {
public:
    // Opens the window and makes its context current; null (with the reason logged) if SDL's
    // video or both GL profiles are unavailable.
    static std::unique_ptr<Window> Create(const WindowSettings& settings = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Window size in screen units (what pointer events use).
    void Size(int& width, int& height) const;
    // Framebuffer size in pixels (what glViewport and screenshots use).
    void DrawableSize(int& width, int& height) const;
    void SwapBuffers();
    // Full screen at the display's own resolution; where no window manager would carry that
    // out (a bare X server), a borderless window the size of the display instead. Leaving it
    // gives back the window's earlier size and place.
    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const { return _fullscreen; }
    // Full screen as a borderless window the size of the display.
    bool IsBorderlessFullscreen() const { return _fullscreen && _borderless; }
    void ToggleFullscreen() { SetFullscreen(!_fullscreen); }
    void SetTitle(const std::string& title);

    GlProfile profile() const { return _profile; }
    bool vsync() const { return _vsync; }
    std::uint32_t id() const;  // SDL's window id, to match window events

    // The back buffer as RGBA8 rows, top row first; call before SwapBuffers. False if the
    // read fails.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const;

    // SDL_Window* and SDL_GLContext, for code that must talk to SDL directly.
    void* nativeWindow() const { return _window; }
    void* glContext() const { return _context; }

private:
    Window() = default;
    void* _window = nullptr;
    void* _context = nullptr;
    GlProfile _profile = GlProfile::None;
    bool _vsync = false;
    bool _fullscreen = false;
    bool _borderless = false;
    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
    } _windowed;  // where the window was before full screen
};

}  // namespace engine
