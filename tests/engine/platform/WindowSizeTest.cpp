// A window asked larger than the display is opened at the display's size, in proportion; the
// run behind it stays usable (a 16384 x 16384 window took gigabytes and seconds a frame).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/core/Core.h"
#include "engine/platform/Platform.h"
#include "tests/support/XServer.h"

namespace {

using namespace engine;

TEST(WindowSize, ASizePastTheLimitShrinksInProportion) {
    const struct {
        int w, h, maxW, maxH, fitW, fitH;
    } cases[] = {
        {540, 960, 1920, 1080, 540, 960},        // fits
        {16384, 16384, 1280, 1024, 1024, 1024},  // the tighter side decides
        {540, 960, 1280, 480, 270, 480},         // a portrait window on a short display
        {16384, 16, 1024, 1024, 1024, 1},        // never below one pixel
        {8192, 8192, 16384, 8192, 8192, 8192},   // exactly at the limit
    };
    for (const auto& c : cases) {
        int w = c.w, h = c.h;
        FitWindowSize(w, h, c.maxW, c.maxH);
        EXPECT_EQ(w, c.fitW) << c.w << " x " << c.h << " in " << c.maxW << " x " << c.maxH;
        EXPECT_EQ(h, c.fitH) << c.w << " x " << c.h << " in " << c.maxW << " x " << c.maxH;
    }
}

TEST(WindowSize, AWindowLargerThanTheDisplayOpensAtTheDisplaysSize) {
    test::XServer x("1024x768x24");
    if (x.display().empty()) GTEST_SKIP() << "no Xvfb";
    setenv("DISPLAY", x.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    LogCapture log;
    std::unique_ptr<Window> w;
    // A loaded machine may take a moment before the new server takes connections.
    for (int attempt = 0; attempt < 20 && !w; ++attempt)
        if (!(w = Window::Create({.width = 16384, .height = 16384, .hidden = true})))
            usleep(100 * 1000);
    if (!w) GTEST_SKIP() << "no GL window on Xvfb";
    int width = 0, height = 0;
    w->Size(width, height);
    EXPECT_EQ(width, 768);
    EXPECT_EQ(height, 768);
    EXPECT_EQ(log.Count("is more than the display holds"), 1);
}

}  // namespace
