// The run summary counts every shot, however it was fired, and the frame loop's allocations
// without its helper threads'.
#include <gtest/gtest.h>

#include <thread>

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

void AllocateAndFree(int times) {
    for (int i = 0; i < times; ++i) {
        void* volatile p = ::operator new(32);
        ::operator delete(p);
    }
}

TEST(RunStats, AllocsPerFrameCountsTheFrameLoopAloneHoweverLateAHelperThreadAllocates) {
    if (!engine::AllocationCounter::IsCounting()) GTEST_SKIP() << "this build counts nothing";
    app::RunStats stats;
    for (int i = 0; i < app::RunStats::kSteadyFromFrame; ++i)
        stats.FrameDone();
    // A helper thread (a name lookup, say) that got its turn only after start-up.
    const uint64_t before = engine::AllocationCounter::Count();
    std::thread([] { AllocateAndFree(10000); }).join();
    EXPECT_GE(engine::AllocationCounter::Count() - before, 10000u);
    for (int i = 0; i < 10; ++i) {
        AllocateAndFree(3);
        stats.FrameDone();
    }
    stats.Stop();
    // Three a frame, and a little for starting the thread; not the helper's thousand a frame.
    EXPECT_GE(stats.AllocsPerFrame(), 3.0);
    EXPECT_LT(stats.AllocsPerFrame(), 10.0);
}

}  // namespace
