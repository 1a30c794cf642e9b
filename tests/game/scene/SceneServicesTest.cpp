// Gameplay's requests reach the subsystems above it through the scene's services.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "game/gameplay/Cube.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/ui/UiController.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

// A press, a drag and a release through the platform's input path, as a finger gives them.
void Swipe(GameHarness& h) {
    auto* input = h.scene().GetSystem<engine::InputSystem>();
    ASSERT_NE(input, nullptr);
    input->Feed({engine::PointerPhase::Down, {270, 800}, 0});
    h.Step();
    input->Feed({engine::PointerPhase::Move, {330, 800}, 0.05});
    h.Step();
    input->Feed({engine::PointerPhase::Up, {330, 800}, 0.1});
    h.Step();
}

TEST(SceneServices, TheWindowManagersGateStopsTheTouchPathUntilItDrops) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    ASSERT_NE(UiController::instance, nullptr);
    ASSERT_TRUE(h.game().services().Missing().empty()) << "the scene answers for gameplay";

    UiController::instance->anyWindowIsActive = true;
    const float x = h.CubeInHand()->transform().position().x;
    Swipe(h);
    ASSERT_NE(h.CubeInHand(), nullptr) << "released under a window: nothing fired";
    EXPECT_FLOAT_EQ(h.CubeInHand()->transform().position().x, x) << "nor aimed";
    EXPECT_FALSE(h.level().cubeFired());

    UiController::instance->anyWindowIsActive = false;
    Swipe(h);
    EXPECT_TRUE(h.level().cubeFired());
}

}  // namespace
}  // namespace game
