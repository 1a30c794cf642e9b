/*
 * Opens a small offscreen window, draws two coloured halves and reads the pixels back to check
 * size and row order. It skips when no window can be opened, as on a machine without an offscreen
 * driver.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "tests/support/OffscreenWindow.h"

namespace {

TEST(Window, OffscreenOpensWithContextAndReadsBackBuffer) {
    auto window = engine::test::OpenOffscreenWindow(64, 96);
    if (!window) GTEST_SKIP() << "no offscreen video driver: " << SDL_GetError();
    EXPECT_NE(window->profile(), engine::GlProfile::None);

    int w = 0, h = 0;
    window->Size(w, h);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 96);
    window->DrawableSize(w, h);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 96);

    // Top half red, bottom half blue: the read must come back top row first.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // Scissor coordinates start at the bottom left, so y from 48 to 95 is the top half of the 96
    // rows.
    glScissor(0, 48, 64, 48);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    std::vector<std::uint8_t> rgba;
    int rw = 0, rh = 0;
    ASSERT_TRUE(window->ReadPixels(rgba, rw, rh));
    ASSERT_EQ(rw, 64);
    ASSERT_EQ(rh, 96);
    ASSERT_EQ(rgba.size(), 64u * 96u * 4u);
    // Four bytes per pixel, row by row: (10, 5) starts at byte (5 * 64 + 10) * 4 = 1320.
    auto px = [&](int x, int y) {
        return rgba.data() + (static_cast<std::size_t>(y) * 64 + x) * 4;
    };
    EXPECT_EQ(px(10, 5)[0], 255);
    EXPECT_EQ(px(10, 5)[2], 0);
    EXPECT_EQ(px(10, 90)[0], 0);
    EXPECT_EQ(px(10, 90)[2], 255);
    window->SwapBuffers();
}

}  // namespace
