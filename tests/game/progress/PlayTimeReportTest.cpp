// Play-time milestones counted in time the app spent in the foreground, across launches.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Core.h"
#include "game/gameplay/GameClock.h"
#include "game/gameplay/GameController.h"
#include "game/save/SaveController.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

// A milestone is reported during a frame, not when the clock is changed, so the tests set a total
// with SetPlayed, step the harness and then count log lines.
struct PlayTimeReports : ::testing::Test {
    GameHarness h;
    engine::LogCapture logs;

    void SetUp() override { h.Step(); }
    // Makes the total play time read `seconds` from now on.
    void SetPlayed(float seconds) {
        GameClock& clock = *GameClock::Instance;
        // Only the difference is added, so the clock keeps running from the new total: with 2
        // seconds on it, SetPlayed(1000) adds 998.
        clock.StartPlayTime += seconds - static_cast<float>(clock.TimeInGame());
    }
    int Sent(int milestone) {
        return logs.Count("Milestone Playtime_" + std::to_string(milestone));
    }
};

TEST_F(PlayTimeReports, AMilestoneIsPassedOnlyAfterItsSecond) {
    SetPlayed(1000);
    h.Step();
    EXPECT_EQ(Sent(1000), 0) << "exactly 1000 seconds";
    SetPlayed(1001);
    h.Step();
    EXPECT_EQ(Sent(1000), 1);
    EXPECT_TRUE(h.game().analyticsData.playTime_1000);
    const AnalyticsData saved = SaveController::instance->LoadAnalytics();
    EXPECT_TRUE(saved.playTime_1000);
    EXPECT_EQ(saved.playTime, 1001);
    h.StepSeconds(2);
    EXPECT_EQ(Sent(1000), 1) << "once";
}

TEST_F(PlayTimeReports, BackgroundTimeDoesNotCount) {
    SetPlayed(998);
    h.SetPaused(true);
    // If they counted, these 60 seconds would bring the total to 1058 and the next frame would
    // report the milestone.
    h.StepSeconds(60);
    h.SetPaused(false);
    h.Step();
    EXPECT_EQ(Sent(1000), 0);
    h.StepSeconds(3.1f);
    EXPECT_EQ(Sent(1000), 1);
}

TEST_F(PlayTimeReports, ALongPlayedReturnTakesOneMilestonePerFrameOnAnyDay) {
    h.game().analyticsData.firstStartTimestamp = 0;  // long ago
    SetPlayed(2400);
    h.Step();
    // 2400 is past all three marks, yet the first frame reports just one of them.
    EXPECT_EQ(Sent(1000) + Sent(1800) + Sent(2300), 1);
    h.Step();
    EXPECT_EQ(Sent(1800), 1);
    h.Step();
    EXPECT_EQ(Sent(2300), 1);

    // Remembered by the next launch: nothing is sent again.
    h.Relaunch();
    // The fixture's capture already holds the three reports, so a count of zero needs a new one.
    engine::LogCapture again;
    h.StepSeconds(1);
    EXPECT_EQ(again.Count("Milestone Playtime_"), 0);
}

}  // namespace
}  // namespace game
