/*
 * Starts block shuffles through the game harness and checks that firing stays blocked for the
 * shuffle's time and that exactly one cube then comes back into hand. Each case builds a fresh
 * harness, waits for a cube in hand, shuffles and steps game time past the unblock. The last test
 * cuts the shuffle short, so its delayed unblock falls due on a new board or in a lost run.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "game/gameplay/Cube.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/LevelField.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

// Active cubes waiting at the firing line, whoever put them there.
int CubesInHand(GameHarness& h) {
    int n = 0;
    if (!h.field()) return n;
    // Counts over the field's own list, so a second cube put at the firing line shows as 2 instead
    // of hiding behind the first.
    for (auto& handle : h.field()->cubes)
        if (Cube* c = handle.Get();
            c && c->gameObject().activeInHierarchy() && !c->clearing && c->moving)
            ++n;
    return n;
}

TEST(Shuffle, EachVariantBlocksFiringForItsTimeThenACubeComesBack) {
    struct Case {
        int variant;
        float blockedFor;
    };
    for (const Case& tc : {Case{1, 2}, Case{2, 3.5f}, Case{3, 3}, Case{4, 6}}) {
        SCOPED_TRACE(tc.variant);
        GameHarness h;
        ASSERT_TRUE(h.WaitForCubeInHand());
        h.level().ShuffleBlocks(tc.variant);
        EXPECT_TRUE(h.level().fireDisabled());
        EXPECT_TRUE(h.field()->shakeBlocker->activeSelf());
        h.Step();
        EXPECT_EQ(CubesInHand(h), 0);
        h.Release();  // ignored while blocked
        EXPECT_FALSE(h.level().cubeFired());
        // The frame stepped above counts too: variant 2 is checked one frame after 3.45 s, still
        // blocked, and again 0.25 s later, past its 3.5 s.
        h.StepSeconds(tc.blockedFor - 0.05f);
        EXPECT_TRUE(h.level().fireDisabled());
        h.StepSeconds(0.25f);
        EXPECT_FALSE(h.level().fireDisabled());
        EXPECT_FALSE(h.field()->shakeBlocker->activeSelf());
        EXPECT_EQ(CubesInHand(h), 1);
    }
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    // A variant without a shuffle must leave the cube in hand and firing open.
    h.level().ShuffleBlocks(5);
    EXPECT_FALSE(h.level().fireDisabled());
    EXPECT_NE(h.CubeInHand(), nullptr);
}

TEST(Shuffle, TheSmartShuffleRunsOncePerNumberAndLevel) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    h.level().SmartShuffleBlocks(2048);
    EXPECT_TRUE(h.level().fireDisabled());
    // Outlasts the first shuffle, so a block seen after the second call could only come from that
    // call.
    h.StepSeconds(3.5f);
    h.level().SmartShuffleBlocks(2048);
    EXPECT_FALSE(h.level().fireDisabled());
    h.game().RestartLevel();
    ASSERT_TRUE(h.WaitForCubeInHand());
    h.level().SmartShuffleBlocks(2048);
    EXPECT_TRUE(h.level().fireDisabled());
}

// The unblock of a shuffle that the level outlived must not put a cube in hand on the next
// board or at the lose window.
TEST(Shuffle, AShuffleCutShortByARestartOrALostRunLeavesOneCubeInHand) {
    {
        SCOPED_TRACE("restart");
        GameHarness h;
        ASSERT_TRUE(h.WaitForCubeInHand());
        LevelField* shaken = h.field();
        h.level().ShuffleBlocks(3);
        h.StepSeconds(0.5f);
        h.game().RestartLevel();
        EXPECT_FALSE(shaken->shakeBlocker->activeSelf());  // the board goes back to the pool
        // Runs well past the 2.5 s the old shuffle had left, so a late unblock would show as a
        // second cube.
        h.StepSeconds(8);
        EXPECT_FALSE(h.level().fireDisabled());
        EXPECT_EQ(CubesInHand(h), 1);
    }
    {
        SCOPED_TRACE("lost run");
        GameHarness h;
        ASSERT_TRUE(h.WaitForCubeInHand());
        h.level().ShuffleBlocks(1);
        h.StepSeconds(0.5f);
        h.level().OnCubeInLoseZone(h.BoardCubes().front());
        // The shuffle had 1.5 s left, so its unblock falls due while the run is lost.
        h.StepSeconds(3);
        EXPECT_TRUE(h.level().isFailed());
        EXPECT_EQ(CubesInHand(h), 0);
        EXPECT_FALSE(h.field()->shakeBlocker->activeSelf());
        h.game().events.reviveGame.Invoke();
        h.StepSeconds(0.5f);
        EXPECT_EQ(CubesInHand(h), 1);
    }
}

}  // namespace
}  // namespace game
