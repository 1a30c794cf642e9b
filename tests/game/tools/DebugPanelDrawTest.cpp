// The developer panel drawn over the real game through SDL's offscreen driver: F1 opens it
// where it draws, a second F1 closes it, and the pointer over it stays away from the game.
#ifdef TWOFOLD_DEV_PANEL

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/debug/Debug.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "game/tools/DebugPanel.h"
#include "tests/support/GameHarness.h"
#include "tests/support/OffscreenWindow.h"

namespace game {
namespace {

constexpr int kW = 540, kH = 960;

SDL_Event Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event Press(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

struct DebugPanelDraw : ::testing::Test {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<GameHarness> game;
    engine::DebugUi* ui = nullptr;
    std::vector<uint8_t> pixels;

    void SetUp() override {
        window = engine::test::OpenOffscreenWindow(kW, kH);
        if (!window) GTEST_SKIP() << "no GL context through the offscreen driver";
        game = std::make_unique<GameHarness>(3, *window);
        ui = &AddDebugPanel(game->scene(), *window, {});
        ASSERT_TRUE(ui->ok());
        ASSERT_TRUE(game->WaitForCubeInHand());
    }
    void TearDown() override {
        game.reset();
        window.reset();
    }

    // Mean brightness of a block of the last frame, from its top-left corner.
    float Brightness(int x0, int y0, int w, int h) {
        game->Step(2);  // a new ImGui window sizes itself in its first frame, unseen
        int width = 0, height = 0;
        EXPECT_TRUE(window->ReadPixels(pixels, width, height));
        double sum = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
                sum += pixels[i] + pixels[i + 1] + pixels[i + 2];
            }
        return static_cast<float>(sum / (3.0 * 255.0 * w * h));
    }
};

TEST_F(DebugPanelDraw, F1ShowsThePanelWhereItDrawsAndASecondF1HidesIt) {
    // The panel opens near the top-left corner, over the bright board and sky.
    const int x = 40, y = 200, w = 200, h = 150;
    const float closed = Brightness(x, y, w, h);
    EXPECT_FALSE(ui->Covers({100, 250}));

    EXPECT_TRUE(ui->HandleEvent(Key(SDLK_F1)));
    EXPECT_TRUE(ui->visible());
    const float open = Brightness(x, y, w, h);
    EXPECT_LT(open, closed - 0.25f) << "the dark panel should cover the block";
    EXPECT_TRUE(ui->Covers({100, 250}));

    // A press on the panel is its own; one elsewhere goes on to the game.
    EXPECT_TRUE(ui->HandleEvent(Press(100, 250)));
    EXPECT_FALSE(ui->HandleEvent(Press(400, 800)));

    EXPECT_TRUE(ui->HandleEvent(Key(SDLK_F1)));
    EXPECT_FALSE(ui->visible());
    EXPECT_NEAR(Brightness(x, y, w, h), closed, 0.05f);
    EXPECT_FALSE(ui->HandleEvent(Press(100, 250)));
    EXPECT_FALSE(ui->HandleEvent(Key(SDLK_a)));
}

}  // namespace
}  // namespace game

#endif
