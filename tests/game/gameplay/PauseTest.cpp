#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "game/gameplay/Cube.h"
#include "game/gameplay/LevelController.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

// A window pauses the level: moving cubes stop where they are and go on with the motion
// they had once it closes.
TEST(Pause, AWindowHoldsMovingCubesAndGivesTheirMotionBack) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    h.ClearBoard();
    Cube* c = h.PlaceCube(8, {0, 0.5f, 6});
    h.StepSeconds(0.3f);
    c->rb->SetVelocity({0, 0, 3});
    h.Step();
    const engine::Vector3 v = c->rb->velocity();
    h.level().Pause(true);
    const engine::Vector3 at = c->transform().position();
    h.StepSeconds(1);
    EXPECT_EQ(c->transform().position(), at);
    EXPECT_EQ(c->Velocity(), v);
    h.level().Pause(false);
    EXPECT_EQ(c->rb->velocity(), v);
    h.Step();
    EXPECT_GT(c->transform().position().z, at.z);
}

}  // namespace
}  // namespace game
