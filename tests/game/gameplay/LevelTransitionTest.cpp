#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "game/gameplay/Cube.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelConfig.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/LevelField.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

struct BoardCount {
    int inHand = 0;  // active cubes waiting at the firing line
    int placed = 0;  // every other active cube
};

BoardCount Count(GameHarness& h) {
    BoardCount n;
    if (!h.field()) return n;
    for (auto& handle : h.field()->cubes) {
        Cube* c = handle.Get();
        if (!c || !c->gameObject().activeInHierarchy() || c->clearing) continue;
        ++(c->moving ? n.inHand : n.placed);
    }
    return n;
}

// A restart while the previous restart's board is still arriving must leave the newest
// board with its own pre-placed cubes once and one cube in hand: the callbacks of the
// board that was cleared must not reach the next one.
TEST(LevelTransition, ARestartDuringTheFlyInOrStartAnimationStartsTheNextLevelCleanly) {
    struct Case {
        const char* name;
        float secondsAfterFirstRestart;
    };
    for (const Case& tc :
         {Case{"during the fly-in", 0.5f}, Case{"during the start animation", 2.2f}}) {
        SCOPED_TRACE(tc.name);
        GameHarness h;
        ASSERT_TRUE(h.WaitForCubeInHand());
        h.game().RestartLevel();
        h.StepSeconds(tc.secondsAfterFirstRestart);
        h.game().RestartLevel();
        h.StepSeconds(6);
        ASSERT_NE(h.field(), nullptr);
        EXPECT_EQ(h.field()->transform().position(), engine::Vector3::Zero());
        const BoardCount n = Count(h);
        EXPECT_EQ(n.inHand, 1);
        EXPECT_EQ(n.placed, static_cast<int>(h.level().levelConfig()->cubesOnLevel.size()));
        EXPECT_FALSE(h.level().startAnimationPlaying());
    }
}

}  // namespace
}  // namespace game
