// When merges earn a milestone window, and which merges are reported on the first day.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/Timestamp.h"
#include "game/progress/CollapseCubeController.h"
#include "game/save/SaveController.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

// The flag tells which of the two window events was raised; the defaulted comparison lets whole
// lists be compared at once.
struct Shown {
    int number;
    bool big;
    bool operator==(const Shown&) const = default;
};

// The real scene with every milestone window the controller asks for written down.
struct CubeMilestones : ::testing::Test {
    GameHarness h;
    std::vector<Shown> shown;

    void SetUp() override {
        h.ads();  // no interstitial between levels freezes the clock the delays run on
        ASSERT_TRUE(h.WaitForCubeInHand());
        EventsController& e = h.game().events;
        // Both events write to one list, so the order between normal and big windows is kept as
        // well.
        e.showCubeCollapsedWindow.AddListener([this](int n) { shown.push_back({n, false}); });
        e.showBigCubeCollapsedWindow.AddListener([this](int n) { shown.push_back({n, true}); });
    }
    // A merge that made this number, as the level raises it.
    void Merge(int number) { h.game().events.cubeCollapsed.Invoke(number); }
    void MergeAndWait(int number) {
        Merge(number);
        // A little over the delay, so a window that is due has surely been shown by the end.
        h.StepSeconds(CollapseCubeController::kShowDelay + 0.1f);
    }
    // The run ends and the player restarts: the level counter advances.
    void NextLevel() { h.game().RestartLevel(); }
};

TEST_F(CubeMilestones, AWindowComesTwoSecondsAfterTheMerge) {
    Merge(512);
    // Checked on both sides of the delay: nothing 0.1 s before it, and the window by 0.1 s after.
    h.StepSeconds(CollapseCubeController::kShowDelay - 0.1f);
    EXPECT_TRUE(shown.empty());
    h.StepSeconds(0.2f);
    EXPECT_EQ(shown, (std::vector<Shown>{{512, false}}));
}

TEST_F(CubeMilestones, OnlyNumbersFrom128Count) {
    for (int n : {2, 32, 64})
        MergeAndWait(n);
    EXPECT_TRUE(shown.empty());
}

TEST_F(CubeMilestones, Only128And256AreOncePerLevel) {
    // Numbers from 2048 up use the big window. From 512 up a second merge in the same level earns
    // a second window, while 128 and 256 earn one.
    const struct {
        int number;
        size_t timesPerLevel;
        bool big;
    } cases[] = {{128, 1, false}, {256, 1, false}, {512, 2, false},   {1024, 2, false},
                 {2048, 2, true}, {4096, 2, true}, {262144, 2, true}, {524288, 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // The second round proves that a new level lets 128 and 256 show again.
        for (int level = 0; level < 2; ++level) {
            shown.clear();
            MergeAndWait(c.number);
            MergeAndWait(c.number);
            EXPECT_EQ(shown, std::vector<Shown>(c.timesPerLevel, {c.number, c.big}));
            NextLevel();
        }
    }
}

TEST_F(CubeMilestones, AChainShowsOnlyItsLastNumber) {
    Merge(256);
    // Still within the delay, so the 512 takes the place of the waiting 256.
    h.StepSeconds(1);
    Merge(512);
    h.StepSeconds(CollapseCubeController::kShowDelay + 0.1f);
    EXPECT_EQ(shown, (std::vector<Shown>{{512, false}}));
    // The flag is set by the showing, not by the merge, so a 256 replaced like this has not used
    // up its turn for the level.
    EXPECT_FALSE(h.game().gameData.show256) << "the 256 window was never shown";

    // A repeated 128 after its window leaves a pending one alone.
    MergeAndWait(128);
    Merge(1024);
    h.StepSeconds(1);
    Merge(128);
    // One second has already passed, so a full delay more is enough for the 1024. Had the 128
    // replaced it, the last entry would be 128.
    h.StepSeconds(CollapseCubeController::kShowDelay);
    EXPECT_EQ(shown.back(), (Shown{1024, false}));
}

TEST_F(CubeMilestones, ShowingSavesTheFlagAndNewLevelsClearIt) {
    MergeAndWait(128);
    // Nothing here calls SaveGame: showing the window has written the flag itself.
    EXPECT_TRUE(SaveController::instance->Load("/gameData.dat").show128);
    NextLevel();
    EXPECT_FALSE(h.game().gameData.show128);
}

TEST_F(CubeMilestones, APendingWindowIsDroppedByALevelChangeOrTheLoseWindow) {
    Merge(512);
    h.StepSeconds(1);
    NextLevel();
    h.StepSeconds(CollapseCubeController::kShowDelay);
    EXPECT_TRUE(shown.empty()) << "dropped by the level change";

    ASSERT_TRUE(h.WaitForCubeInHand());
    Merge(1024);
    // Brings up the lose window while the 1024 is still waiting.
    h.level().OnCubeInLoseZone(h.CubeInHand());
    h.StepSeconds(CollapseCubeController::kShowDelay + 0.1f);
    EXPECT_TRUE(shown.empty()) << "dropped under the lose window";
    // Waits well past the delay again, to tell a dropped window from a postponed one.
    h.StepSeconds(5);
    EXPECT_TRUE(shown.empty()) << "and not shown later";
}

// ---------------------------------------------------------------------------------------------
// First-day reports of merges from 2048 up

struct MergeReports : CubeMilestones {
    engine::LogCapture logs;
    // Counts the log lines of a number's report, which is how these tests see what was sent.
    int Sent(int number) { return logs.Count("Milestone Progress_d0_" + std::to_string(number)); }
    // Moves the first start into the past instead of moving the clock: 86399 puts the present one
    // second before the first day ends.
    void StartedAgo(int seconds) {
        h.game().analyticsData.firstStartTimestamp = Timestamp::get() - seconds;
    }
};

TEST_F(MergeReports, EachNumberOnceOnTheFirstDayOnly) {
    // The cases share one game and build on each other. The 2048 at 60 s sends nothing because the
    // case before it already did; 86400 s is the first second outside the day, and 1024 lies under
    // the lowest reported number.
    const struct {
        int startedAgo, number, sent;
    } cases[] = {{0, 2048, 1},     {60, 2048, 0},         {3600, 524288, 1}, {86399, 4096, 1},
                 {86400, 8192, 0}, {86400 * 9, 16384, 0}, {0, 1024, 0}};
    for (const auto& c : cases) {
        StartedAgo(c.startedAgo);
        Merge(c.number);
        EXPECT_EQ(Sent(c.number), c.sent) << c.number << " merged " << c.startedAgo << " s in";
        logs.Clear();
    }
    // The place in the list is the power of two less 11: 2048 is 2^11 and takes 0, 4096 takes 1,
    // and 524288 is 2^19 and takes 8, the last of nine. The numbers merged too late stay false.
    AnalyticsData saved = SaveController::instance->LoadAnalytics();
    EXPECT_EQ(saved.achievedNumbers(),
              (std::vector<bool>{true, true, false, false, false, false, false, false, true}));
}

TEST_F(MergeReports, AReportedNumberStaysReportedAcrossLevelsAndLaunches) {
    Merge(2048);
    NextLevel();
    Merge(2048);
    h.Relaunch();
    ASSERT_TRUE(h.WaitForCubeInHand());
    Merge(2048);
    // The capture lives on through the relaunch, so one line is the total for all three merges.
    EXPECT_EQ(Sent(2048), 1);
}

TEST_F(MergeReports, AShortStoredListGrowsInsteadOfFailing) {
    AnalyticsData data = SaveController::instance->LoadAnalytics();
    // Set to now, so the merges below fall on the first day and only the list decides what is
    // reported.
    data.firstStartTimestamp = Timestamp::get();
    // Covers only 2048, 4096 and 8192; 524288 needs place 8, so the list has to grow to nine.
    data.achievedNumbers() = {true, false, false};
    SaveController::instance->SaveAnalytics(data);
    h.Relaunch();
    ASSERT_TRUE(h.WaitForCubeInHand());

    for (int n : {2048, 8192, 524288})
        Merge(n);
    EXPECT_EQ(Sent(2048), 0) << "already reported in the stored list";
    EXPECT_EQ(Sent(8192), 1);
    EXPECT_EQ(Sent(524288), 1);
    // The stored true stays, 8192 and 524288 are added, and the places made in between are filled
    // with false.
    EXPECT_EQ(SaveController::instance->LoadAnalytics().achievedNumbers(),
              (std::vector<bool>{true, false, true, false, false, false, false, false, true}));
}

}  // namespace
}  // namespace game
