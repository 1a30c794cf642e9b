// The real game scene drawn through SDL's offscreen driver: the level's sky, the board, the
// cubes' colours and the cost of a full board in draw calls.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "game/content/GameContent.h"
#include "game/content/ShopItems.h"
#include "game/gameplay/Cube.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/LevelField.h"
#include "game/gameplay/SceneSky.h"
#include "game/presentation/BackgroundController.h"
#include "game/presentation/Pictures.h"
#include "tests/support/GameHarness.h"
#include "tests/support/OffscreenWindow.h"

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
        window = engine::test::OpenOffscreenWindow(kW, kH);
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
    game->background().SetBackground("");  // no picture in front of the sky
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

// The shop's last background and last board: the picture covers the screen behind the board
// (the screen has the picture's shape, so each pixel is the picture's), the floor shows its
// picture where the default floor was pale.
TEST_F(DrawnGame, TheBackgroundPictureAndTheFloorPictureShow) {
    ASSERT_TRUE(game->content().shop);
    const auto& pages = game->content().shop->pages;
    const auto* bg = dynamic_cast<const BackgroundItemData*>(pages[0].itemsData._itemsData.back());
    const auto* board = dynamic_cast<const BoardItemData*>(pages[1].itemsData._itemsData.back());
    ASSERT_TRUE(bg && board);
    const auto picture = Pictures::Get(bg->BackgroundSprite());
    const auto floor = Pictures::Get(board->FloorTexture());
    ASSERT_TRUE(picture && floor);
    // The picture's canvas follows the window (the fixture's user interface keeps the reference).
    engine::UiSystem::For(game->scene()).AttachWindow(window.get());
    game->background().SetBackground(bg->BackgroundSprite());
    game->level().SetBoard(board->FloorTexture(), board->FloorColor(), board->BordersColor());
    game->ClearBoard();
    Draw();

    auto texel = [](const engine::Texture& t, float u, float v) {
        return t.GetPixel(static_cast<int>(u * t.width()), static_cast<int>(v * t.height()));
    };
    for (const auto& [x, y] : {std::pair{4, 3}, {kW / 2, 20}, {kW - 5, 60}}) {
        const float u = (x + 0.5f) / kW, v = (y + 0.5f) / kH;
        EXPECT_LT(Distance(At(x, y), texel(*picture, u, v)), 0.1f) << x << "," << y;
    }
    // A point of the floor, lit: near its texel, far from the pale default floor.
    const BoardLayout& layout = game->content().board;
    const engine::Vector3 p{-1.2f, 0, 6};  // the middle of a lane
    const float u = (p.x + layout.width * 0.5f) / layout.width;
    const float v = (layout.farZ - p.z) / (layout.farZ - layout.nearZ);
    const engine::Color shown = AtWorld(p);
    EXPECT_LT(Distance(shown, texel(*floor, u, v)), 0.25f);
    EXPECT_GT(Distance(shown, layout.floorColor), 0.35f);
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
