/*
 * Checks how play time is counted, saved and turned into whole seconds, with real time driven by
 * hand. The fixture puts a controller and a clock on one object; frames advance real time, and a
 * pause makes the clock write its total to the controller. Time in the background must not count,
 * whether the scene is paused directly or through shell events. The rest covers timestamps and the
 * static instance pointers, which follow the life of their components.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include <SDL.h>

#include "engine/core/Core.h"
#include "engine/platform/Platform.h"
#include "game/gameplay/GameClock.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/TimeUtils.h"
#include "game/gameplay/Timestamp.h"
#include "tests/support/QuietServices.h"

using namespace engine;
using namespace game;

namespace {

// The order of members matters: the scene must exist before the object, and the object before its
// components. The references point to objects that the scene created.
struct ClockTest : ::testing::Test {
    Scene scene;
    GameObject& host = scene.CreateObject("game");
    GameController& controller = host.AddComponent<GameController>(QuietServices::Wiring());
    GameClock& clock = host.AddComponent<GameClock>();

    void SetUp() override { clock.game = &controller; }
    // Real time passes while game time stands, as when the app sits in the background.
    void PassRealSeconds(float s) { scene.RunFrame(0, s); }
};

}  // namespace

TEST_F(ClockTest, BackgroundTimeIsLeftOut) {
    clock.StartPlayTime = 100;
    PassRealSeconds(10);
    EXPECT_EQ(clock.TimeInGame(), 110);

    scene.SetApplicationPaused(true);
    EXPECT_EQ(controller.playTime, 110);  // saved on the way out
    PassRealSeconds(30);
    scene.SetApplicationPaused(true);  // a repeated notice keeps the first start
    PassRealSeconds(20);
    // The stay lasted 30 + 20 = 50 s. Measured from the second notice it would be only 20 s, and
    // the clock would show 140.
    scene.SetApplicationPaused(false);
    EXPECT_EQ(clock.TimeInGame(), 110);
    PassRealSeconds(5);
    // Taking the 50 s off again would leave 65 here where 115 is expected.
    scene.SetApplicationPaused(false);  // nor is one stay counted twice
    EXPECT_EQ(clock.TimeInGame(), 115);
}

// The windowed shell runs no frames in the background, and its first frame back carries the
// whole stay as real time; the stay must still be left out, and no milestone may come of it.
TEST_F(ClockTest, BackgroundStaysInTheWindowedShellAreLeftOut) {
    struct Stay {
        const char* what;
        Uint32 leave, leaveEvent, back, backEvent;
    };
    const Stay stays[] = {
        {"focus", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT,
         SDL_WINDOWEVENT_FOCUS_GAINED},
        {"minimised", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT,
         SDL_WINDOWEVENT_RESTORED},
        {"app background", SDL_APP_WILLENTERBACKGROUND, 0, SDL_APP_DIDENTERFOREGROUND, 0},
    };
    const auto event = [](Uint32 type, Uint32 windowEvent) {
        SDL_Event e{};
        e.type = type;
        e.window.event = static_cast<Uint8>(windowEvent);
        return e;
    };
    double wall = 0;
    ShellSettings settings;  // windowed; no window is opened, frames are not drawn
    // The shell reads time from this variable, so the test moves it without waiting. It is
    // captured by reference and declared before the shell, so it outlives it.
    settings.monotonicClock = [&wall] { return wall; };
    Application::ClearQuitRequest();
    AppShell shell(scene, settings);
    // Starts 5 s short of 1000, so a single stay of 100 s counted as play would pass the milestone
    // checked at the end.
    clock.StartPlayTime = 995;
    shell.RunFrame();
    int played = 995;  // whole seconds: each stay below adds one
    for (const Stay& s : stays) {
        // Each round plays 0.75 s before leaving and 0.25 s after coming back. At 995.75 the clock
        // rounds to 996, and after the return it stands at 996 exactly, so both checks expect the
        // same number.
        wall += 0.75;
        shell.RunFrame();
        played += 1;
        EXPECT_EQ(clock.TimeInGame(), played) << s.what;
        shell.HandleEvent(event(s.leave, s.leaveEvent));
        ASSERT_TRUE(shell.paused()) << s.what;
        EXPECT_EQ(controller.playTime, played) << s.what << ": saved on the way out";
        wall += 100;
        shell.HandleEvent(event(s.back, s.backEvent));
        ASSERT_FALSE(shell.paused()) << s.what;
        // This frame is the first since leaving and spans 100.25 s of real time, of which only
        // 0.25 s may count.
        wall += 0.25;
        shell.RunFrame();
        EXPECT_EQ(clock.TimeInGame(), played) << s.what;
    }
    EXPECT_FALSE(controller.analyticsData.playTime_1000) << "998 s played, 300 s away";
    EXPECT_GT(Time::realtimeSinceStartup(), 300.f) << "real time itself keeps the stays";
}

TEST_F(ClockTest, TimeInGameRoundsToNearest) {
    // The case 10.6 tells rounding from cutting off, which would give 10.
    const struct {
        float start;
        int expected;
    } cases[] = {{10.4f, 10}, {10.6f, 11}, {0.49f, 0}};
    for (const auto& c : cases) {
        clock.StartPlayTime = c.start;
        EXPECT_EQ(clock.TimeInGame(), c.expected) << c.start;
    }
}

TEST(TimestampTest, WholeUnixSecondsFractionsCutOff) {
    using namespace std::chrono;
    // Here 59900 ms must give 59, where rounding would give 60. This is the opposite of the rule
    // for play time.
    const struct {
        milliseconds sinceEpoch;
        int expected;
    } cases[] = {{0ms, 0}, {59900ms, 59}, {60000ms, 60}, {1'700'000'000'999ms, 1'700'000'000}};
    for (const auto& c : cases)
        EXPECT_EQ(Timestamp::FromTimePoint(Timestamp::TimePoint(c.sinceEpoch)), c.expected)
            << c.sinceEpoch.count();

    Timestamp::SetNowOverride(Timestamp::TimePoint(59900ms));
    EXPECT_EQ(Timestamp::get(), 59);
    // Clearing the override returns to the system clock, for the check below and for later tests.
    Timestamp::SetNowOverride(std::nullopt);
    const long long now = static_cast<long long>(std::time(nullptr));
    // The two clocks are read one after the other and a second may turn in between, hence the
    // tolerance.
    EXPECT_NEAR(static_cast<double>(Timestamp::get()), static_cast<double>(now), 2.0);
}

TEST(SingletonTest, SetWhenMadeAndClearedWhenDestroyed) {
    Scene scene;
    GameObject& host = scene.CreateObject("game");
    auto& controller = host.AddComponent<GameController>(QuietServices::Wiring());
    auto& clock = host.AddComponent<GameClock>();
    auto& timers = host.AddComponent<TimeUtils>();
    EXPECT_EQ(GameController::instance, &controller);
    EXPECT_EQ(GameClock::Instance, &clock);
    EXPECT_EQ(TimeUtils::instance, &timers);
    Destroy(&host);
    // The pointers are checked only after a frame has followed Destroy; its zero length adds no
    // time.
    scene.RunFrame(0.f);
    EXPECT_EQ(GameController::instance, nullptr);
    EXPECT_EQ(GameClock::Instance, nullptr);
    EXPECT_EQ(TimeUtils::instance, nullptr);
}

TEST(SingletonTest, SavePlayTimeWithoutAClockKeepsTheLastValue) {
    Scene scene;
    auto& controller =
        scene.CreateObject("game").AddComponent<GameController>(QuietServices::Wiring());
    // No GameClock is added, so there is no time to read. The stored 42 must stay, not be reset to
    // 0.
    controller.playTime = 42;
    LogCapture logs;
    controller.SavePlayTime();
    EXPECT_EQ(controller.playTime, 42);
    EXPECT_TRUE(logs.Contains("no game clock"));
}
