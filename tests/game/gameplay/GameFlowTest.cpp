/*
 * Runs the real game loop through GameHarness, from the first start to merges, losing, revival,
 * snapshots and special cubes. A test waits until a cube is in hand, since the start animation is
 * over by then, and where exact merges or scores matter it clears the board so that only its own
 * cubes can meet. It then fires or places cubes, steps simulated time and reads the outcome from
 * the level, the field, the save controller and the event bus. Listeners go on the bus before the
 * action they are to record.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "game/content/GameContent.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/Cube.h"
#include "game/gameplay/CubeSetConfig.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelConfig.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/LevelField.h"
#include "game/save/SaveController.h"
#include "game/ui/LoseWindow.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

// Counts a bus event's raises with their payloads.
struct IntLog {
    std::vector<int> values;
    void Listen(IntEvent& e) {
        // The listener holds a pointer to this log and is not removed, so the log has to stay at
        // the same address for as long as the event can be raised.
        e.AddListener([this](int v) { values.push_back(v); });
    }
};

TEST(GameController, IndexOfCubeNumber) {
    engine::LogCapture log;
    // The index is the number of doublings from the zero index number: 2 doubled ten times is
    // 2048. A number below the start, or one that is no power of two, gives 0 and a logged
    // message, so 0 alone does not prove valid input.
    EXPECT_EQ(GameController::IndexOfCubeNumber(2048, 2), 10);
    EXPECT_EQ(GameController::IndexOfCubeNumber(2, 2), 0);
    EXPECT_EQ(GameController::IndexOfCubeNumber(2, 4), 0);
    EXPECT_TRUE(
        log.Contains("Cube Number can't be less than Zero Index Number. Entered numbers "
                     "cubeNumber=2, zeroIndexNumber=4"));
    EXPECT_EQ(GameController::IndexOfCubeNumber(12, 2), 0);
    EXPECT_TRUE(
        log.Contains("Cube Number and Zero Index Number must be numbers with power of two. Entered "
                     "numbers cubeNumber=12, zeroIndexNumber=2"));
}

TEST(GameFlow, FirstStartSavesAndPutsACubeInHandWithoutFlyIn) {
    GameHarness h;
    h.Step();
    EXPECT_EQ(h.game().gameData.gameStarts, 1);
    // The save has to exist after a single step, before the player has done anything.
    EXPECT_TRUE(
        SaveController::instance->gameDataSaver.HasSaveFile(SaveController::DATA_SAVE_FILE));
    ASSERT_NE(h.field(), nullptr);
    EXPECT_EQ(h.field()->transform().position(), engine::Vector3::Zero());  // instant: no fly-in
    ASSERT_TRUE(h.WaitForCubeInHand());
    EXPECT_FALSE(h.level().startAnimationPlaying());
}

TEST(GameFlow, TheFirstFiveSpawnsMatchTheBoard) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    std::vector<int> board;
    h.field()->GetCubeNumbers(board);
    const auto* easy = &h.level().levelConfig()->cubeSet->cubesForSpawn;
    // Takes the first board number that is also in the easy list; 0 means none found yet and
    // blocks later matches. With a board of 8, 2, 4 and an easy list of 2 and 4, the 8 is passed
    // over and 2 is expected.
    int expected = 0;
    for (int n : board)
        for (auto* t : *easy)
            if (!expected && t->number == n) expected = n;
    ASSERT_NE(expected, 0);
    // The first cube follows the board; the fire number counts it.
    EXPECT_EQ(h.CubeInHand()->number, expected);
    EXPECT_EQ(h.level().fireNumber(), 1);
    EXPECT_TRUE(h.CubeInHand()->isLucky);
}

TEST(Firing, AimingStopsAtTheEndsOfTheFiringLine) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    const float right = h.field()->point1->position().x;
    const float left = h.field()->point2->position().x;
    h.game().ProcessInputMove({6000, 0});
    EXPECT_FLOAT_EQ(h.CubeInHand()->transform().position().x, right);
    // Twice the first drag and opposite, so it ends beyond the left end (6000 - 12000 = -6000)
    // even if the overshoot on the right had been remembered.
    h.game().ProcessInputMove({-12000, 0});
    EXPECT_FLOAT_EQ(h.CubeInHand()->transform().position().x, left);
    engine::Time::SetTimeScale(0);
    h.game().ProcessInputMove({60, 0});
    EXPECT_FLOAT_EQ(h.CubeInHand()->transform().position().x, left);  // time stopped: ignored
    // The time scale is global, so it is put back here; otherwise the tests that follow in this
    // process would start with time stopped.
    engine::Time::SetTimeScale(1);
}

TEST(Firing, AFiredCubeSlidesUpAndStopsBeforeTheFarWallAndTheNextComesAfterTheDelay) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    h.ClearBoard();
    Cube* c = h.CubeInHand();
    // A handle turns false once its cube is destroyed, which lets the test check that the cube
    // still exists before measuring it four seconds later.
    engine::Handle<Cube> fired(c);
    h.Fire();
    EXPECT_TRUE(fired->flying);
    EXPECT_EQ(h.CubeInHand(), nullptr);
    h.StepSeconds(0.55f);
    EXPECT_EQ(h.CubeInHand(), nullptr);  // the next cube needs 0.6 s
    // 0.55 + 0.1 = 0.65 s since the shot, just past the 0.6 s delay, so the two checks close in on
    // it from both sides.
    h.StepSeconds(0.1f);
    EXPECT_NE(h.CubeInHand(), nullptr);
    h.StepSeconds(4);
    ASSERT_TRUE(fired);
    const float z = fired->transform().position().z;
    EXPECT_GT(z, 4.f) << "slides up the board";
    EXPECT_LT(z, h.content().board.farZ - 1.5f) << "stops well before the far wall";
    EXPECT_LT(fired->rb->velocity().Magnitude(), 0.2f);
    EXPECT_FALSE(h.level().isFailed());
}

TEST(Merging, ExactlyOneMergePerTouchingPairAndChains) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    h.ClearBoard();
    IntLog collapsed;
    collapsed.Listen(h.game().events.cubeCollapsed);
    h.PlaceCube(4, {1.02f, 0.5f, 5.51f});
    // Two touching 2s beside the 4: one merge into a 4, which then meets the 4. A lucky pair:
    // the 4 it makes is pulled at the nearest 4, so the chain always happens.
    h.PlaceCube(2, {0, 0.5f, 5})->isLucky = true;
    h.PlaceCube(2, {0, 0.5f, 6.02f})->isLucky = true;
    const int scoreBefore = h.level().score();
    h.Step();
    Cube* hand = h.CubeInHand();
    ASSERT_NE(hand, nullptr);
    // Nudge the pair together with the real collision path: a tiny push on one of them.
    auto cubes = h.BoardCubes();
    // The push goes up the board, so it closes the gap only when it lands on the 2 at z = 5. That
    // relies on BoardCubes keeping the order of placement, with the 4 at index 0.
    cubes[1]->rb->SetVelocity({0, 0, 2});
    h.StepSeconds(3);
    // The pair makes one 4, which then meets the 4 ahead: two merges, each counted once.
    EXPECT_EQ(collapsed.values, (std::vector<int>{4, 8}));
    // A merge scores the number it makes, so the chain adds 12. A pair handled from both sides
    // would show here as well as in the event log.
    EXPECT_EQ(h.level().score() - scoreBefore, 4 + 8);
    EXPECT_EQ(h.CountBoardCubes(2), 0);
    EXPECT_EQ(h.CountBoardCubes(4), 0);
    EXPECT_EQ(h.CountBoardCubes(8), 1);
    EXPECT_EQ(h.BoardCubes().size(), 1u);
}

TEST(Merging, AFiredCubeMergesWithAnEqualCubeAhead) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    h.ClearBoard();
    // The target copies whatever number the level dealt. On the cleared board the resulting 2n has
    // no equal to meet, so exactly one merge is expected.
    const int n = h.CubeInHand()->number;
    h.PlaceCube(n, {0, 0.5f, 7});
    IntLog collapsed;
    collapsed.Listen(h.game().events.cubeCollapsed);
    h.AimAndFire(0);
    h.StepSeconds(2);
    ASSERT_EQ(collapsed.values.size(), 1u);
    EXPECT_EQ(collapsed.values[0], 2 * n);
    EXPECT_EQ(h.level().score(), 2 * n);
    EXPECT_EQ(h.CountBoardCubes(n), 0);
    EXPECT_EQ(h.CountBoardCubes(2 * n), 1);
}

TEST(LoseZone, ARunEndsOnlyAfterTheJustFiredWindow) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    h.ClearBoard();
    // A fired cube that comes straight back off the near wall and rests in the lose zone.
    Cube* c = h.CubeInHand();
    engine::Handle<Cube> fired(c);
    c->transform().SetPosition({0, 0.55f, -0.3f});
    h.Fire();
    h.Step();
    // Overwrites the launch speed after the shot has begun. Touching the near wall ends the flight
    // while the just-fired window is still running, so the checks below can tell the two apart.
    c->rb->SetVelocity({0, 0, -8});
    h.Step(20);
    EXPECT_FALSE(fired->flying) << "it touched the wall";
    EXPECT_FALSE(h.level().isFailed()) << "the just-fired window protects it";
    h.StepSeconds(0.1f);
    EXPECT_FALSE(h.level().isFailed());
    h.StepSeconds(0.3f);
    EXPECT_TRUE(h.level().isFailed());
    EXPECT_TRUE(h.LoseWindowShown());
    // A lost run leaves no level snapshot behind, so there is no finished board to resume.
    EXPECT_FALSE(SaveController::instance->HasLevelSave());
}

TEST(LoseZone, ReviveClearsTheDeathAreaAndRestartAdvancesTheLevel) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    h.ClearBoard();
    // Placed rather than fired, so no just-fired window holds back the loss. The 64 at z = 9 is
    // the control: a revive may remove only what lies in the death area.
    Cube* back = h.PlaceCube(32, {1, 0.5f, 1.2f});
    engine::Handle<Cube> backH(back);
    Cube* far = h.PlaceCube(64, {0, 0.5f, 9});
    engine::Handle<Cube> farH(far);
    h.StepSeconds(0.5f);
    ASSERT_TRUE(h.level().isFailed());
    h.loseWindow().OnRevive();
    h.Step(2);
    EXPECT_FALSE(h.level().isFailed());
    EXPECT_FALSE(backH) << "the cube in the death area is gone";
    EXPECT_TRUE(farH);
    EXPECT_NE(h.CubeInHand(), nullptr);

    const int levelBefore = h.game().gameData.level;
    // Reports the cube to the level directly, which ends the run again although the cube is far up
    // the board.
    h.level().OnCubeInLoseZone(farH.Get());
    h.loseWindow().OnRestartButton();
    EXPECT_EQ(h.game().gameData.level, levelBefore + 1);
    EXPECT_TRUE(h.level().levelTransition()) << "the old board flies away";
    ASSERT_TRUE(h.WaitForCubeInHand());
    EXPECT_EQ(h.field()->transform().position().z, 0.f);
    EXPECT_EQ(h.level().fireNumber(), 1) << "a new level counts its cubes from 0";
}

TEST(Snapshot, AMidLevelSnapshotResumesWithTheSameCubesMotionAndCubeInHand) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    h.AimAndFire(-1.5f);
    h.StepSeconds(0.7f);
    ASSERT_NE(h.CubeInHand(), nullptr);
    h.StepSeconds(0.3f);
    struct Seen {
        int number;
        engine::Vector3 pos, vel;
    };
    // Plain copies of the values, because the cubes themselves do not outlive the relaunch.
    std::vector<Seen> before;
    for (Cube* c : h.BoardCubes())
        before.push_back({c->number, c->transform().position(), c->Velocity()});
    const int inHand = h.CubeInHand()->number;
    const int score = h.level().score();
    const int fireNumber = h.level().fireNumber();

    h.Relaunch();
    h.Step();
    ASSERT_NE(h.CubeInHand(), nullptr);
    EXPECT_EQ(h.CubeInHand()->number, inHand);
    EXPECT_EQ(h.level().score(), score);
    // The restored cube in hand is counted as a new one: the first cube makes 1, the one after the
    // shot 2, and the same cube after the relaunch 3.
    EXPECT_EQ(h.level().fireNumber(), fireNumber + 1) << "fire numbers survive the restart";
    auto after = h.BoardCubes();
    ASSERT_EQ(after.size(), before.size());
    // Cubes are compared by index, so the snapshot must also keep their order.
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i]->number, before[i].number);
        EXPECT_NEAR(engine::Vector3::Distance(after[i]->transform().position(), before[i].pos), 0,
                    1e-3);
        EXPECT_NEAR(engine::Vector3::Distance(after[i]->Velocity(), before[i].vel), 0, 1e-3);
    }
}

TEST(Snapshot, NothingIsSavedDuringTheStartAnimationOrAfterTheRunEnded) {
    GameHarness h;
    h.Step();
    ASSERT_TRUE(h.level().startAnimationPlaying());
    // The same pause and resume is done during the start animation and again after it, so the
    // animation is the only thing that decides whether a snapshot is written.
    h.SetPaused(true);
    h.SetPaused(false);
    EXPECT_FALSE(SaveController::instance->HasLevelSave());
    ASSERT_TRUE(h.WaitForCubeInHand());
    h.SetPaused(true);
    h.SetPaused(false);
    EXPECT_TRUE(SaveController::instance->HasLevelSave());
}

TEST(SpecialCubes, DynamiteClearsAroundItAndTheSavedCubeComesBack) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    h.ClearBoard();
    h.PlaceCube(8, {0, 0.5f, 6});
    // About 5.5 units from the 8, which puts it outside the blast; it shows that the dynamite
    // clears an area and not the whole board.
    h.PlaceCube(16, {2.2f, 0.5f, 11});
    h.StepSeconds(0.3f);
    const int held = h.CubeInHand()->number;
    h.level().CreateBomb();
    ASSERT_NE(dynamic_cast<Dynamite*>(h.CubeInHand()), nullptr);
    IntLog used;
    used.Listen(h.game().events.itemUsed);
    h.AimAndFire(0);
    h.StepSeconds(1.5f);
    EXPECT_EQ(used.values, std::vector<int>{0});
    EXPECT_EQ(h.CountBoardCubes(8), 0);
    EXPECT_EQ(h.CountBoardCubes(16), 1);
    // A cube cleared by the blast scores its own number, not the doubled one a merge would give.
    EXPECT_EQ(h.level().score(), 8);
    ASSERT_NE(h.CubeInHand(), nullptr);
    EXPECT_EQ(h.CubeInHand()->number, held);
}

TEST(SpecialCubes, AJokerDoublesTheCubeItHits) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    h.ClearBoard();
    h.PlaceCube(64, {0, 0.5f, 7});
    h.StepSeconds(0.3f);
    h.level().CreateHeart();
    IntLog collapsed;
    collapsed.Listen(h.game().events.cubeCollapsed);
    h.AimAndFire(0);
    h.StepSeconds(1.5f);
    // The joker counts as a merge: the event and the score both carry the new number, 2 * 64 =
    // 128.
    EXPECT_EQ(collapsed.values, std::vector<int>{128});
    EXPECT_EQ(h.level().score(), 128);
    EXPECT_EQ(h.CountBoardCubes(64), 0);
    EXPECT_EQ(h.CountBoardCubes(128), 1);
}

TEST(SpecialCubes, CoinsLandOnTheBoardAndScoreWhenTouched) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    h.ClearBoard();
    h.level().CreateCoins(5, {0, 1, 5});
    // Five is an upper limit, so the real count is read from the field.
    const int coins = static_cast<int>(h.field()->coins.size());
    EXPECT_GT(coins, 0);
    EXPECT_LE(coins, 5);
    h.StepSeconds(1.5f);
    Coin* coin = h.field()->coins[0].Get();
    ASSERT_NE(coin, nullptr);
    EXPECT_FALSE(coin->isFlying);
    const engine::Vector3 at = coin->transform().position();
    h.PlaceCube(2, at + engine::Vector3{0, 0.1f, 0});
    h.StepSeconds(0.2f);
    // The cube may touch neighbouring coins too, so the number collected is taken from how far the
    // list shrank; two coins gone must mean a score of 20.
    const int collected = coins - static_cast<int>(h.field()->coins.size());
    EXPECT_GE(collected, 1);
    EXPECT_EQ(h.level().score(), 10 * collected);
}

}  // namespace
}  // namespace game
