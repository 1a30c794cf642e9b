#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "game/gameplay/Cube.h"
#include "game/gameplay/LevelController.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

// Swapping one booster's cube for the other before firing still brings back the numbered
// cube that the first one replaced.
TEST(BoosterInHand, SwappingSpecialCubesKeepsTheReplacedCube) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    // A number the first shots' rule would not pick, so only the saved cube can bring it back.
    const int number = 1024;
    h.level().savedCubeNumber = number;
    h.AimAndFire(0);
    h.StepSeconds(0.7f);
    ASSERT_NE(h.CubeInHand(), nullptr);
    ASSERT_EQ(h.CubeInHand()->number, number);
    h.level().CreateBomb();
    h.level().CreateHeart();
    ASSERT_NE(dynamic_cast<Joker*>(h.CubeInHand()), nullptr);
    h.AimAndFire(0);
    h.StepSeconds(0.7f);
    ASSERT_NE(h.CubeInHand(), nullptr);
    EXPECT_EQ(h.CubeInHand()->number, number);
}

}  // namespace
}  // namespace game
