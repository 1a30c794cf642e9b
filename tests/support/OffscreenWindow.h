#pragma once

#include <stdlib.h>

#include <memory>

#include "engine/core/Core.h"
#include "engine/platform/Platform.h"

namespace engine::test {

// A hidden window with a GL context through SDL's offscreen driver (EGL, no display), for
// drawing tests; null, quietly, where this machine has no such driver. `settings` gives the
// size and profile; the window is always hidden and without vsync.
inline std::unique_ptr<Window> OpenOffscreenWindow(WindowSettings settings) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    settings.hidden = true;
    settings.vsync = false;
    LogCapture quiet;
    return Window::Create(settings);
}

inline std::unique_ptr<Window> OpenOffscreenWindow(int width, int height) {
    WindowSettings settings;
    settings.width = width;
    settings.height = height;
    return OpenOffscreenWindow(settings);
}

}  // namespace engine::test
