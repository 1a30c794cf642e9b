/*
 * Tells whether a window manager is there to act on requests, by looking for a property on the X11
 * root window. Where that cannot be checked, the answer is yes.
 */
#include "engine/platform/detail/WindowManager.h"

#include <SDL.h>
#include <SDL_syswm.h>

#ifdef TWOFOLD_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace engine::detail {

bool HasWindowManager(void* sdlWindow) {
    SDL_SysWMinfo info;
    // SDL reads the version to know the struct's layout, so it is set before the query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdlWindow), &info)) return true;
#ifdef TWOFOLD_HAVE_X11
    if (info.subsystem == SDL_SYSWM_X11) {
        // A running manager (EWMH) sets this property on the root window to a window of its own.
        Display* display = info.info.x11.display;
        // True means look up only: None says the atom does not exist on this server, so no window
        // can carry the property.
        const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
        if (check == None) return false;
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const bool found =
            XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                               &type, &format, &count, &after, &data) == Success &&
            type == XA_WINDOW && count == 1;
        if (data) XFree(data);
        return found;
    }
#endif
    return true;
}

}  // namespace engine::detail
