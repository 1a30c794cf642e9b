#include <gtest/gtest.h>

#include <chrono>

#include "game/gameplay/GameController.h"
#include "game/gameplay/Timestamp.h"
#include "game/progress/RateUsController.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

constexpr int kNow = 1'700'000'000;
constexpr int kHour = 3600;
constexpr int kNever = -1;

// When the prompt is due, from what the records hold: whether the player rated, when it was
// last shown (seconds before now) and at which level counter.
struct ScheduleCase {
    const char* what;
    bool rated;
    int shownAgo;
    int shownAtLevel;
    int level;
    bool byLevel;
    bool after2048;
};

const ScheduleCase kCases[] = {
    {"never shown, the 20th level", false, kNever, 0, 20, true, true},
    {"never shown, the 19th level", false, kNever, 0, 19, false, true},
    {"shown 23 hours ago", false, 23 * kHour, 0, 60, false, false},
    {"shown exactly a day ago", false, 24 * kHour, 0, 60, false, false},
    {"shown a day and a second ago", false, 24 * kHour + 1, 0, 60, true, true},
    {"shown at 25, now at 44", false, 30 * kHour, 25, 44, false, true},
    {"shown at 25, now at 45", false, 30 * kHour, 25, 45, true, true},
    {"rated once, long ago", true, 400 * kHour, 0, 500, false, false},
    {"rated without a showing on record", true, kNever, 0, 20, false, false},
};

TEST(RateUsSchedule, DueByLevelsOnceADayAndNeverAfterARating) {
    GameHarness h;
    h.Step();
    const RateUsController& prompt = *h.game().GetComponent<RateUsController>();
    Timestamp::SetNowOverride(std::chrono::system_clock::time_point(std::chrono::seconds(kNow)));
    GameController& gc = h.game();
    for (const ScheduleCase& c : kCases) {
        SCOPED_TRACE(c.what);
        gc.gameData.rateUsWasMade = c.rated;
        gc.analyticsData.lastRateUsTimestamp = c.shownAgo == kNever ? 0 : kNow - c.shownAgo;
        gc.analyticsData.rateUsLevel = c.shownAtLevel;
        EXPECT_EQ(prompt.NeedToShowRateUsLevel(c.level), c.byLevel);
        EXPECT_EQ(prompt.ShowAfterCollapse(2048), c.after2048);
        EXPECT_FALSE(prompt.ShowAfterCollapse(1024));
        EXPECT_FALSE(prompt.ShowAfterCollapse(4096));
        // A minute into the app: too early for the time rule, whatever the records say.
        EXPECT_FALSE(prompt.NeedToShowRateUsTime(c.level));
    }
    Timestamp::SetNowOverride(std::nullopt);
}

TEST(RateUsSchedule, DueByTimeOnceTheAppHasRunFifteenMinutes) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    const RateUsController& prompt = *h.game().GetComponent<RateUsController>();
    const float start = engine::Time::time();
    h.StepLongFrame(RateUsController::TIME_TO_RATE_US - start - 1);
    EXPECT_FALSE(prompt.NeedToShowRateUsTime(1));
    h.StepLongFrame(2);
    EXPECT_TRUE(prompt.NeedToShowRateUsTime(1));
    // The daily pause and a rating hold it back like the others.
    h.game().analyticsData.lastRateUsTimestamp = Timestamp::get() - kHour;
    EXPECT_FALSE(prompt.NeedToShowRateUsTime(1));
    h.game().analyticsData.lastRateUsTimestamp = 0;
    h.game().gameData.rateUsWasMade = true;
    EXPECT_FALSE(prompt.NeedToShowRateUsTime(1));
}

}  // namespace
}  // namespace game
