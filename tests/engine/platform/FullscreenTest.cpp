// F11 on a bare X server (no window manager): full screen becomes a borderless window the
// size of the display, and the next F11 gives the window its size back. Runs against a private
// Xvfb; skipped where there is none.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/core/Core.h"
#include "engine/platform/Platform.h"
#include "tests/support/XServer.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the headers above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

using namespace engine;

// Where the X server really has the window (SDL only knows what it asked for).
void RealGeometry(engine::Window& w, int& width, int& height) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    width = height = 0;
    if (!SDL_GetWindowWMInfo(static_cast<SDL_Window*>(w.nativeWindow()), &info)) return;
    XWindowAttributes a;
    XSync(info.info.x11.display, False);
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a)) return;
    width = a.width;
    height = a.height;
}

SDL_Event F11() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    return e;
}

TEST(Fullscreen, WithoutAWindowManagerF11CoversTheDisplayAndF11AgainRestores) {
    test::XServer x("1080x1920x24");
    if (x.display().empty()) GTEST_SKIP() << "no Xvfb";
    setenv("DISPLAY", x.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    Scene scene;
    ShellSettings settings;
    settings.window.width = 360;
    settings.window.height = 640;
    settings.present = false;
    AppShell shell(scene, settings);
    {
        LogCapture quiet;
        // A loaded machine may take a moment before the new server takes connections.
        bool open = false;
        for (int attempt = 0; attempt < 20 && !open; ++attempt)
            if (!(open = shell.Open())) usleep(100 * 1000);
        if (!open) {
            std::string why;
            for (const auto& line : quiet.Lines())
                why += line.text + "; ";
            GTEST_SKIP() << "no GL window on Xvfb: " << why;
        }
    }
    engine::Window& w = *shell.window();
    int width = 0, height = 0;

    shell.HandleEvent(F11());
    EXPECT_TRUE(w.IsFullscreen());
    EXPECT_TRUE(w.IsBorderlessFullscreen());
    RealGeometry(w, width, height);
    EXPECT_EQ(width, 1080);
    EXPECT_EQ(height, 1920);
    w.DrawableSize(width, height);
    EXPECT_EQ(width, 1080) << "the frame is drawn at the window's real size, not magnified";

    shell.HandleEvent(F11());
    EXPECT_FALSE(w.IsFullscreen());
    RealGeometry(w, width, height);
    EXPECT_EQ(width, 360);
    EXPECT_EQ(height, 640);
    w.Size(width, height);
    EXPECT_EQ(width, 360);
    EXPECT_EQ(height, 640);
}

}  // namespace
