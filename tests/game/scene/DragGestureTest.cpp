// The cube in hand follows the finger on screen whatever the drawable's size and density.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "game/gameplay/Cube.h"
#include "game/gameplay/LevelController.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

struct Screen {
    const char* name;
    engine::Vector2 drawable;
};

class DragFollowsFinger : public ::testing::TestWithParam<Screen> {};

float CubeScreenX(GameHarness& h, engine::Vector2 screen) {
    return engine::Camera::main()
        ->WorldToScreenPoint(h.CubeInHand()->transform().position(), screen)
        .x;
}

// A press low on the screen, a slide in small steps over several frames, as a finger gives
// them through the platform's input; the cube moves on screen as far as the finger did, both
// ways, and stays there after the release.
TEST_P(DragFollowsFinger, CubeMovesOnScreenAsFarAsTheFinger) {
    const engine::Vector2 screen = GetParam().drawable;
    GameHarness h;
    engine::UiSystem::For(h.scene()).SetScreenSize(screen);
    ASSERT_TRUE(h.WaitForCubeInHand());
    h.Step(30);  // the scale-in has ended
    auto* input = h.scene().GetSystem<engine::InputSystem>();
    ASSERT_NE(input, nullptr);

    const float start = CubeScreenX(h, screen);
    engine::Vector2 finger{start, screen.y * 0.9f};
    double t = 0;
    input->Feed({engine::PointerPhase::Down, finger, t});
    h.Step();
    for (float slide : {0.12f, -0.2f}) {
        const float from = CubeScreenX(h, screen);
        const float step = slide * screen.x / 6;
        for (int i = 0; i < 6; ++i) {
            finger.x += step;
            input->Feed({engine::PointerPhase::Move, finger, t += 0.016});
            h.Step();
        }
        SCOPED_TRACE(slide);
        EXPECT_NEAR(CubeScreenX(h, screen) - from, slide * screen.x, screen.x * 0.002f + 0.5f);
    }
    const float before = CubeScreenX(h, screen);
    const engine::Handle<Cube> fired(h.CubeInHand());
    input->Feed({engine::PointerPhase::Up, finger, t += 0.016});
    h.Step();
    EXPECT_TRUE(h.level().cubeFired());
    ASSERT_TRUE(fired);
    EXPECT_NEAR(engine::Camera::main()->WorldToScreenPoint(fired->transform().position(), screen).x,
                before, 2.f)
        << "the release fires from where the finger left the cube";
}

INSTANTIATE_TEST_SUITE_P(Sizes, DragFollowsFinger,
                         ::testing::Values(Screen{"Small", {360, 640}},
                                           Screen{"Medium", {540, 960}},
                                           Screen{"Large", {1080, 1920}},
                                           // a 360 × 640 window on a display of twice the density
                                           Screen{"SmallAtDoubleDensity", {720, 1280}},
                                           Screen{"TallPhone", {1080, 2340}}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace game
