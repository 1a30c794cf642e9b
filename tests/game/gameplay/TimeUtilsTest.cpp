#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "game/gameplay/TimeUtils.h"

using namespace engine;
using game::TimeUtils;

namespace {

// A callback target that records the frames it was called in.
struct Target : Component {
    std::vector<int> frames;
    void F() { frames.push_back(Time::frameCount()); }
    void G() { frames.push_back(-Time::frameCount()); }

    // Asks for itself again while it runs: ignored, since it is still pending.
    void Again() {
        F();
        TimeUtils::instance->CallLater(Action::Bind(this, &Target::Again), 0.1f);
    }
    // Cancels itself and starts afresh: that new timer must survive the old one's end.
    void Restart() {
        F();
        if (frames.size() < 2) {
            TimeUtils::instance->StopCallLater(Action::Bind(this, &Target::Restart));
            TimeUtils::instance->CallLater(Action::Bind(this, &Target::Restart), 0.5f);
        }
    }
};

struct TimeUtilsTest : ::testing::Test {
    Scene scene;
    HeadlessDriver driver{scene};  // 1/60 s frames: a step of 0.1 s is 6 frames
    GameObject& host = scene.CreateObject("timers");
    TimeUtils& timers = host.AddComponent<TimeUtils>();

    Target& MakeTarget() { return scene.CreateObject("target").AddComponent<Target>(); }
    static Action F(Target& t) { return Action::Bind(&t, &Target::F); }
};

}  // namespace

TEST_F(TimeUtilsTest, FiresAfterTheStepLimitPlusOneSteps) {
    const struct {
        float wait;
        int frame;  // 6 frames per step
    } cases[] = {
        {0.f, 6},   {0.5f, 36}, {2.f, 126}, {0.3f, 24},  // 0.3f / 0.1 is just above 3
        {0.7f, 42},                                      // 0.7f / 0.1 is just below 7
    };
    std::vector<Target*> targets;
    for (const auto& c : cases) {
        targets.push_back(&MakeTarget());
        timers.CallLater(F(*targets.back()), c.wait);
    }
    driver.RunFrames(140);
    for (std::size_t k = 0; k < targets.size(); ++k)
        EXPECT_EQ(targets[k]->frames, std::vector<int>{cases[k].frame}) << "wait " << cases[k].wait;
    EXPECT_TRUE(timers.routines.empty());
}

TEST_F(TimeUtilsTest, OneTimerPerCallback) {
    Target& t = MakeTarget();
    timers.CallLater(F(t), 0.5f);
    timers.CallLater(F(t), 0.5f);
    timers.CallLater(F(t), 0.1f);                         // still the first one
    timers.CallLater(Action::Bind(&t, &Target::G), 0.f);  // another operation: its own timer
    ASSERT_EQ(timers.routines.size(), 2u);
    EXPECT_EQ(timers.FindTimer(F(t))->maxI, 5);
    driver.RunFrames(35);
    EXPECT_EQ(t.frames, std::vector<int>{-6});
    driver.RunFrames(60);
    EXPECT_EQ(t.frames, (std::vector<int>{-6, 36}));
}

TEST_F(TimeUtilsTest, StopCallLaterCancelsAndAFreshCallStartsAfresh) {
    Target& t = MakeTarget();
    timers.StopCallLater(F(t));  // nothing pending: nothing happens
    timers.CallLater(F(t), 0.5f);
    driver.RunFrames(20);
    timers.StopCallLater(F(t));
    EXPECT_TRUE(timers.routines.empty());
    driver.RunFrames(30);  // past where it would have fired
    EXPECT_TRUE(t.frames.empty());
    timers.CallLater(F(t), 0.5f);
    EXPECT_EQ(timers.FindTimer(F(t))->i, 0);
    driver.RunFrames(60);
    EXPECT_EQ(t.frames, std::vector<int>{50 + 36});
}

TEST_F(TimeUtilsTest, PauseAndAStoppedClockHoldTimers) {
    Target& t = MakeTarget();
    timers.CallLater(F(t), 3.f);
    driver.RunSeconds(1.f);
    timers.Pause(true);
    EXPECT_TRUE(timers.isPaused);
    driver.RunSeconds(1.f);
    timers.Pause(false);
    driver.RunSeconds(2.f);
    EXPECT_TRUE(t.frames.empty());
    driver.RunSeconds(0.1f);
    ASSERT_EQ(t.frames.size(), 1u);
    EXPECT_NEAR(t.frames[0] / 60.f, 4.1f, 1e-4f);

    Target& u = MakeTarget();
    timers.CallLater(F(u), 0.5f);
    Time::SetTimeScale(0);
    driver.RunSeconds(1.f);
    Time::SetTimeScale(1);
    driver.RunSeconds(0.6f);
    EXPECT_EQ(u.frames, std::vector<int>{t.frames[0] + 60 + 36});  // the held second adds 60 frames
}

TEST_F(TimeUtilsTest, CallbacksThatAskForThemselves) {
    Target& again = MakeTarget();
    timers.CallLater(Action::Bind(&again, &Target::Again), 0.f);
    Target& restart = MakeTarget();
    timers.CallLater(Action::Bind(&restart, &Target::Restart), 0.f);
    driver.RunFrames(100);
    EXPECT_EQ(again.frames, std::vector<int>{6});
    EXPECT_EQ(restart.frames, (std::vector<int>{6, 42}));
    EXPECT_TRUE(timers.routines.empty());
}

TEST_F(TimeUtilsTest, DeactivationDropsPendingTimers) {
    Target& t = MakeTarget();
    timers.CallLater(F(t), 0.5f);
    host.SetActive(false);
    EXPECT_TRUE(timers.routines.empty());
    host.SetActive(true);
    timers.CallLater(F(t), 0.f);
    driver.RunFrames(60);
    EXPECT_EQ(t.frames, std::vector<int>{6});
}

TEST_F(TimeUtilsTest, ACallbackWhoseTargetIsDestroyedDoesNotRun) {
    Target& t = MakeTarget();
    timers.CallLater(F(t), 0.f);
    Destroy(&t.gameObject());
    driver.RunFrames(12);  // would crash under the sanitizer if it ran
    EXPECT_TRUE(timers.routines.empty());
}
