#include "engine/platform/DisplayLoss.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <unistd.h>

#include <cstdio>

#include "engine/core/Log.h"

#if defined(SDL_VIDEO_DRIVER_X11) && defined(TWOFOLD_HAS_X11)
#include <X11/Xlib.h>
#endif

namespace engine {

namespace {
std::function<void()> g_onConnectionLost;
bool g_windowLost = false;

#if defined(SDL_VIDEO_DRIVER_X11) && defined(TWOFOLD_HAS_X11)
Display* g_display = nullptr;
XID g_window = 0;
XErrorHandler g_previousErrorHandler = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
    // Requests on a window someone else destroyed fail one by one; the game leaves instead.
    if (g_window != 0 && error->resourceid == g_window) {
        if (!g_windowLost) Log::Warning("platform: the window was destroyed from outside");
        g_windowLost = true;
        return 0;
    }
    return g_previousErrorHandler ? g_previousErrorHandler(display, error) : 0;
}

int OnXIoError(Display*) {
    static bool once = false;
    if (!once) {
        once = true;
        Log::Warning("platform: the connection to the display is gone; quitting");
        if (g_onConnectionLost) g_onConnectionLost();
    }
    std::fflush(nullptr);
    // Xlib would exit with 1 once this returns, and no call into it may follow.
    ::_exit(0);
}
#endif
}  // namespace

void DisplayLoss::Watch(void* sdlWindow, std::function<void()> onConnectionLost) {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(TWOFOLD_HAS_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!sdlWindow || !SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdlWindow), &info) ||
        info.subsystem != SDL_SYSWM_X11)
        return;
    g_onConnectionLost = std::move(onConnectionLost);
    g_display = info.info.x11.display;
    g_window = info.info.x11.window;
    g_windowLost = false;
    // SDL's own handler (kept for every other error) goes back to Xlib's, which exits.
    XErrorHandler previous = XSetErrorHandler(OnXError);
    if (previous != OnXError) g_previousErrorHandler = previous;
    XSetIOErrorHandler(OnXIoError);
#else
    (void)sdlWindow;
    (void)onConnectionLost;
#endif
}

void DisplayLoss::Release() {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(TWOFOLD_HAS_X11)
    // Closing the display restores Xlib's handler first, which would exit on the errors of
    // a window destroyed twice; they are taken here while ours is still in place.
    if (g_display) XSync(g_display, False);
    g_display = nullptr;
    g_window = 0;
#endif
}

void DisplayLoss::Stop() {
    g_onConnectionLost = nullptr;
}

bool DisplayLoss::WindowLost() {
    return g_windowLost;
}

}  // namespace engine
