#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "tests/support/GameHarness.h"

namespace game {
namespace {

// A harness call that cannot do what it says fails the test instead of passing quietly.
TEST(GameHarness, MisusedCallsFailTheTest) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    EXPECT_NONFATAL_FAILURE(h.AimAt(40), "beyond the firing line");
    EXPECT_NONFATAL_FAILURE(h.PlaceCube(3, {0, 0.5f, 7}), "cube set has no 3");
    h.AimAndFire(0);
    EXPECT_NONFATAL_FAILURE(h.AimAt(0), "no cube in hand");
    EXPECT_NONFATAL_FAILURE(h.Fire(), "no cube in hand");
    h.Release();  // a bare release is allowed
}

}  // namespace
}  // namespace game
