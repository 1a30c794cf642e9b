#pragma once

#include <functional>

namespace engine {

// A display taken away from outside is a quit, not a crash. On X11, Xlib's own handlers
// end the process with code 1 when the connection breaks (the server stops, the client is
// killed) or print and exit on the errors that follow when another client destroys the
// window. These handlers turn both into the game's quit.
namespace DisplayLoss {
// Watches the X display of this SDL window (nothing on other video drivers). `onConnectionLost`
// runs once, inside Xlib, when the connection breaks; Xlib cannot go on after it, so the
// process then ends with code 0. Errors about the window itself mark it lost.
void Watch(void* sdlWindow, std::function<void()> onConnectionLost);
// The watched window was destroyed: its last errors are taken before SDL closes the display.
void Release();
// Forgets the callback (the shell that gave it goes away); the handlers stay.
void Stop();
// An X error said the window no longer exists.
bool WindowLost();
}  // namespace DisplayLoss

}  // namespace engine
