// The real game scene drawn through SDL's offscreen driver: the level's sky, the board, the
// cubes' colours and the cost of a full board in draw calls.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "game/gameplay/Cube.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelField.h"
#include "game/gameplay/SceneSky.h"
#include "game/scene/GameContent.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

constexpr int kW = 270, kH = 480;

struct DrawnGame : ::testing::Test {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<GameHarness> game;
    engine::Renderer* renderer = nullptr;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::WindowSettings s;
        s.width = kW;
        s.height = kH;
        s.hidden = true;
        s.vsync = false;
        {
            engine::LogCapture quiet;
            window = engine::Window::Create(s);
        }
        if (!window) GTEST_SKIP() << "no GL context through the offscreen driver";
        game = std::make_unique<GameHarness>(7);
        renderer = &game->scene().AddSystem<engine::Renderer>(*window);
        ASSERT_TRUE(renderer->ok());
        renderer->SetPresent(false);
        ASSERT_TRUE(game->WaitForCubeInHand());
        game->Step(40);  // the cube in hand has grown to its size
    }
    void TearDown() override {
        game.reset();  // the renderer frees its GL objects while the context lives
        window.reset();
    }

    void Draw() {
        game->Step();
        ASSERT_TRUE(renderer->ReadPixels(pixels, width, height));
        ASSERT_EQ(width, kW);
        if (const char* dir = std::getenv("TWOFOLD_SHOT_DIR"))
            renderer->SaveScreenshot(
                std::string(dir) + "/" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
    }
    // The pixel at screen coordinates from the top-left corner.
    engine::Color At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return {pixels[i] / 255.f, pixels[i + 1] / 255.f, pixels[i + 2] / 255.f, 1};
    }
    // Where a world point shows, from the top-left corner.
    engine::Color AtWorld(engine::Vector3 p) const {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(
            p, {static_cast<float>(width), static_cast<float>(height)});
        EXPECT_GT(s.z, 0);
        const int x = static_cast<int>(s.x), y = height - 1 - static_cast<int>(s.y);
        EXPECT_TRUE(x >= 0 && x < width && y >= 0 && y < height) << p.x << "," << p.y << "," << p.z;
        return At(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1));
    }
};

float Distance(engine::Color a, engine::Color b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

TEST_F(DrawnGame, SkyAtTheTopBoardInTheMiddleAndCubesInTheirColours) {
    Draw();
    const SkyMaterial& sky = SceneSky::Current();
    EXPECT_LT(Distance(At(kW / 2, 1), sky.zenith), 0.08f);
    EXPECT_LT(Distance(At(4, 2), sky.zenith), 0.08f);

    // An empty stretch of floor between the firing line and the first cubes: near the floor's
    // colour, lit.
    const engine::Color floor = game->content().board.floorColor;
    EXPECT_LT(Distance(AtWorld({-1.8f, 0, 4.5f}), floor), 0.25f);

    // Beside the number on a cube's top face, the cube's own colour.
    int checked = 0;
    for (Cube* c : game->BoardCubes()) {
        const engine::Vector3 p = c->transform().position();
        const std::size_t idx =
            static_cast<std::size_t>(GameController::IndexOfCubeNumber(c->number, 2));
        const engine::Color want = game->content().looks[idx].color;
        const engine::Color got = AtWorld(p + engine::Vector3{0.36f, 0.5f, -0.36f});
        EXPECT_LT(Distance(got, want), 0.25f) << "cube " << c->number << " at " << p.x;
        ++checked;
    }
    EXPECT_GE(checked, 3);
}

TEST_F(DrawnGame, AFullBoardStaysAHandfulOfDrawCalls) {
    int placed = 0;
    game->ClearBoard();
    for (int i = 0; i < 80; ++i) {
        const int layer = i / 40, row = i % 40 / 5, col = i % 5;
        const engine::Vector3 at{-2.4f + col * 1.2f, 0.5f + layer, 4.f + row * 1.2f};
        if (game->PlaceCube(2 << (i % 18), at)) ++placed;
    }
    ASSERT_EQ(placed, 80);
    Draw();
    EXPECT_GE(renderer->stats().instances, 80);
    EXPECT_LE(renderer->stats().drawCalls, 20);
}

}  // namespace
}  // namespace game
