/*
 * Drives the window manager through the event bus and checks when the board gets its input back.
 * Each test builds a game and waits for a cube in hand; most then put TestWindow objects in the
 * manager's slots, which has to happen before the show event meant to open them. Showing a window
 * sets anyWindowIsActive and stops the level timer; its close event clears the flag after a short
 * delay, unless another window opens meanwhile. The waits here rest on frames of 1/60 s and on
 * that delay lying between 0.03 and 0.07 s.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/input/Input.h"
#include "game/gameplay/ItemData.h"
#include "game/ui/LoseWindow.h"

namespace game::testing {
namespace {

// A point where a tap fires the cube in hand once no window holds the input.
const engine::Vector2 kOnTheBoard{540, 1000};

TEST(WindowManager, ACloseAndAnOpenWithinTheDelayNeverOpenTheGate) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    // The close event passed in must be the one the manager listens to for this slot, or closing
    // would leave the gate shut.
    TestWindow& cube = TestWindow::Make(h, "CubeWindow", Bus().cubeCollapsedClosed);
    TestWindow& rate = TestWindow::Make(h, "RateUsWindow", Bus().rateUsWindowClosed);
    Ui().cubeCollapsedWindow = &cube;
    Ui().rateUsWindow = &rate;

    Bus().showCubeCollapsedWindow.Invoke(128);
    EXPECT_TRUE(cube.gameObject().activeSelf());
    EXPECT_EQ(cube.shownWith.number, 128);
    cube.CloseWindow();
    h.Step(2);  // 1/30 s: within the delay
    Bus().showRateUsWindow.Invoke("after_level_20");
    EXPECT_EQ(rate.shownWith.placement, "after_level_20");
    // Six frames are 0.1 s, longer than the close delay, so an opening left pending by the first
    // window would show up in this loop.
    for (int i = 0; i < 6; ++i) {
        h.Step();
        EXPECT_TRUE(Ui().anyWindowIsActive);
        EXPECT_FALSE(h.level().levelTimerRunning());
    }

    rate.CloseWindow();
    h.StepSeconds(0.03f);
    EXPECT_TRUE(Ui().anyWindowIsActive) << "still within the delay";
    h.StepSeconds(0.04f);
    EXPECT_FALSE(Ui().anyWindowIsActive);
    EXPECT_TRUE(h.level().levelTimerRunning());
}

TEST(WindowManager, TouchesReachTheBoardOnlyOnceTheLastWindowIsGone) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    TestWindow& settings = TestWindow::Make(h, "SettingsWindow", Bus().settingsWindowClosed);
    Ui().settingsWindow = &settings;

    Bus().showSettingsWindow.Invoke(false);
    h.Tap(kOnTheBoard);
    EXPECT_FALSE(h.level().cubeFired()) << "a window is up";
    settings.CloseWindow();
    h.Tap(kOnTheBoard);  // two frames: within the delay
    EXPECT_FALSE(h.level().cubeFired());
    h.StepSeconds(0.05f);
    h.Tap(kOnTheBoard);
    EXPECT_TRUE(h.level().cubeFired());
}

TEST(WindowManager, GuardedShowEventsOpenNothing) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    TestWindow& settings = TestWindow::Make(h, "SettingsWindow", Bus().settingsWindowClosed);
    TestWindow& item = TestWindow::Make(h, "GetItemWindow", Bus().getItemWindowClosed);
    TestWindow& cube = TestWindow::Make(h, "CubeWindow", Bus().cubeCollapsedClosed);
    TestWindow& big = TestWindow::Make(h, "BigCubeWindow", Bus().bigCubeCollapsedClosed);
    Ui().settingsWindow = &settings;
    Ui().getItemWindow = &item;
    Ui().cubeCollapsedWindow = &cube;
    Ui().bigCubeCollapsedWindow = &big;
    int reports = 0;
    Ui().hooks.openWindowEvent = [&](const std::string& id, int, int, int) {
        // Adds 1 for the settings id and 0 for others, so a show that was refused must leave the
        // count unchanged.
        reports += id == "settings";
    };
    ItemData offer;

    // The get-item window (it activates itself) keeps the settings window out, and back.
    item.gameObject().SetActive(true);
    // The item window was activated without a show event, so the guard has to look at the window
    // object itself.
    Bus().showSettingsWindow.Invoke(false);
    EXPECT_FALSE(settings.gameObject().activeSelf());
    EXPECT_EQ(reports, 0);
    item.gameObject().SetActive(false);
    Bus().showSettingsWindow.Invoke(false);
    EXPECT_TRUE(settings.gameObject().activeSelf());
    EXPECT_EQ(reports, 1);
    Bus().showGetItemWindow.Invoke(offer);
    EXPECT_EQ(item.shows, 0);
    settings.CloseWindow();

    // Milestones wait for nobody while the run's end is on the screen: they are dropped.
    LoseRun(h);
    // A failed assertion inside LoseRun returns from that helper alone, so this one makes sure the
    // lose window is really up before the milestones are sent.
    ASSERT_TRUE(h.LoseWindowShown());
    Bus().showCubeCollapsedWindow.Invoke(128);
    Bus().showBigCubeCollapsedWindow.Invoke(2048);
    EXPECT_EQ(cube.shows + big.shows, 0);
}

TEST(WindowManager, CloseAllWindowsRaisesNoCloseEventAndOpensTheGateAtOnce) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    TestWindow& settings = TestWindow::Make(h, "SettingsWindow", Bus().settingsWindowClosed);
    Ui().settingsWindow = &settings;
    int closes = 0;
    Bus().settingsWindowClosed.AddListener([&] { ++closes; });
    Bus().showSettingsWindow.Invoke(false);
    ASSERT_TRUE(Ui().anyWindowIsActive);
    // No frame is stepped after this call, so the checks below show that the gate opens without
    // the close delay.
    Ui().CloseAllWindows();
    EXPECT_FALSE(settings.gameObject().activeSelf());
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(Ui().anyWindowIsActive);
    EXPECT_TRUE(h.level().levelTimerRunning());
}

TEST(WindowManager, TheBackKeyGoesToTheOpenWindowAndInPlayAsksForTheExitWindow) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    auto& input = *h.scene().GetSystem<engine::InputSystem>();
    int exitAsks = 0;
    Bus().showExitWindow.AddListener([&](bool fromGame) { exitAsks += fromGame; });
    // Empties the slot the scene filled, so the back key finds no window to ask for.
    Ui().exitWindow.Reset();
    input.FeedBack();
    h.Step();
    EXPECT_EQ(exitAsks, 0) << "no exit window: the level must not pause for nothing";

    TestWindow& exit = TestWindow::Make(h, "ExitWindow", Bus().exitWindowClosed);
    TestWindow& settings = TestWindow::Make(h, "SettingsWindow", Bus().settingsWindowClosed);
    Ui().exitWindow = &exit;
    Ui().settingsWindow = &settings;
    input.FeedBack();
    h.Step();
    EXPECT_EQ(exitAsks, 1);
    EXPECT_TRUE(exit.gameObject().activeSelf());
    EXPECT_TRUE(exit.shownWith.fromGame);
    // The same key now goes to the open exit window, whose base class handler closes it, and must
    // not raise a second exit request.
    input.FeedBack();
    h.Step();
    EXPECT_EQ(exit.backPresses, 1);
    EXPECT_FALSE(exit.gameObject().activeSelf());
    // Waits out the close delay so the settings window opens from a board back in play.
    h.StepSeconds(0.1f);

    Bus().showSettingsWindow.Invoke(false);
    input.FeedBack();
    h.Step();
    EXPECT_EQ(settings.backPresses, 1);
    EXPECT_EQ(exitAsks, 1);
}

TEST(WindowManager, EveryButtonOfTheSceneClicksWithTheButtonSound) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    int clicks = 0;
    Bus().playSound.AddListener([&](const std::string& id) { clicks += id == "SOUND_UI_BUTTON"; });
    Ui().hooks.showLeaderBoard = [] {};  // its screen would cover the buttons tapped next
    ASSERT_TRUE(h.TapButton(Hud().leaderBoardButton.Get()));
    ASSERT_TRUE(h.TapButton(Hud().settingsButton.Get()));
    EXPECT_EQ(clicks, 2);
    // The lose window's buttons were inactive when the sounds were given out.
    LoseRun(h);
    h.StepSeconds(0.5f);
    ASSERT_TRUE(h.TapButton(h.loseWindow().nextLevelButton.Get()));
    EXPECT_EQ(clicks, 3);
}

}  // namespace
}  // namespace game::testing
