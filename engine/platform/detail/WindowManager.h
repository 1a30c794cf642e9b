#pragma once

namespace engine::detail {

// Whether something manages the window's placement on screen: on X11, a window manager that
// announces itself on the root window; every other video system places windows itself. Without
// one, a request for full screen is never carried out.
bool HasWindowManager(void* sdlWindow);

}  // namespace engine::detail
