#include <gtest/gtest.h>

#include <string>

#include "engine/core/Core.h"
#include "game/gameplay/Cube.h"
#include "game/gameplay/LevelController.h"
#include "game/save/LevelData.h"
#include "game/save/SaveController.h"
#include "game/save/SaveControllerAbstract.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

// Swapping one booster's cube for the other before firing still brings back the numbered
// cube that the first one replaced.
TEST(BoosterInHand, SwappingSpecialCubesKeepsTheReplacedCube) {
    GameHarness h;
    // A number the first shots' rule would not pick, so only the saved cube can bring it back;
    // a snapshot puts it in hand.
    const int number = 1024;
    h.Relaunch([&](const std::string& dir) {
        LevelData data;
        data.savedCubeNumber = number;
        ASSERT_TRUE(
            SaveControllerAbstract<LevelData>(dir).Save(data, SaveController::LEVEL_SAVE_FILE));
    });
    ASSERT_TRUE(h.WaitForCubeInHand());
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
