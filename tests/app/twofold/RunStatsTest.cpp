// The run summary counts every shot, however it was fired.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/twofold/RunStats.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "tests/support/GameHarness.h"

namespace {

// A tap low on the screen through the platform's input, as a player's finger gives it.
void Tap(game::GameHarness& h) {
    auto* input = h.scene().GetSystem<engine::InputSystem>();
    ASSERT_NE(input, nullptr);
    input->Feed({engine::PointerPhase::Down, {540, 1700}, 0});
    h.Step();
    input->Feed({engine::PointerPhase::Up, {540, 1700}, 0.05});
    h.Step();
}

TEST(RunStats, ShotsFiredByHandAndWithABoosterAreCounted) {
    game::GameHarness h;
    app::RunStats stats;
    stats.Attach(h.game());
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(h.WaitForCubeInHand());
        ASSERT_NO_FATAL_FAILURE(Tap(h));
        ASSERT_TRUE(h.level().cubeFired());
    }
    ASSERT_TRUE(h.WaitForCubeInHand());
    h.level().CreateBomb();
    ASSERT_NO_FATAL_FAILURE(Tap(h));
    Tap(h);  // while the next cube is on its way: no shot
    EXPECT_EQ(stats.shots(), 3);
    EXPECT_EQ(nlohmann::json::parse(stats.ToJson(0)).value("shots", -1), 3);
}

}  // namespace
