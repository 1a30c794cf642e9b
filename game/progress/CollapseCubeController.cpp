/*
 * Answers each collapsed cube on the bus with a first-day milestone and a delayed window.
 * OnCubeCollapsed keeps the number in savedNumber and schedules ShowCubeCollapsed, which reads it
 * when the delay ends, so only the latest number is shown. The flags of windows already shown live
 * in the game record, not here.
 */
#include "game/progress/CollapseCubeController.h"

#include <string>

#include "game/gameplay/GameController.h"
#include "game/progress/AnalyticsController.h"

namespace game {

bool CollapseCubeController::show64() const {
    return _game.gameData.show64;
}
bool CollapseCubeController::show128() const {
    return _game.gameData.show128;
}
bool CollapseCubeController::show256() const {
    return _game.gameData.show256;
}
void CollapseCubeController::SetShow64(bool value) {
    _game.gameData.show64 = value;
}
void CollapseCubeController::SetShow128(bool value) {
    _game.gameData.show128 = value;
}
void CollapseCubeController::SetShow256(bool value) {
    _game.gameData.show256 = value;
}

void CollapseCubeController::Start() {
    GameController* gc = &_game;
    gc->events.cubeCollapsed.AddListener(this, [this](int n) { OnCubeCollapsed(n); });
    gc->events.levelChanged.AddListener(this, [this](int l) { OnLevelChanged(l); });
}

void CollapseCubeController::OnCubeCollapsed(int number) {
    if (number < MIN_REWARD_VALUE || GameController::movieMode) return;
    // Comes before the check for repeats, so a milestone does not depend on whether its window was
    // already shown.
    ReportCube(number);
    // A repeated 128 or 256 leaves a pending window alone.
    if ((number == 256 && show256()) || (number == 128 && show128())) return;
    savedNumber = number;
    // Leaves a single timer running: a new number that arrives while 256 waits takes its place and
    // restarts the delay. As show256 is set only on showing, a later 256 can still get its window.
    CancelCubeShow();
    Invoke(&CollapseCubeController::ShowCubeCollapsed, kShowDelay);
}

void CollapseCubeController::ShowCubeCollapsed() {
    GameController* gc = &_game;
    WindowGate& windows = *gc->services().windows;
    if (windows.IsLoseWindowActive()) return;  // dropped, not shown later
    // The shop stays up over the paused level: the window waits until it has closed, or it
    // would open over the shop and its close would start the level under it.
    if (windows.IsShopOpen()) {
        // Tries again with savedNumber untouched, as often as the shop is found open.
        Invoke(&CollapseCubeController::ShowCubeCollapsed, kShopWait);
        return;
    }
    windows.CloseAllWindows();
    // 128 and 256 get their window once, until ResetController clears the flags. Other numbers
    // have no flag tested here and show it each time.
    if (savedNumber == 128) {
        if (show128()) return;
        SetShow128(true);
    } else if (savedNumber == 256) {
        if (show256()) return;
        SetShow256(true);
    }
    gc->SaveGame();
    if (savedNumber >= BIG_CUBE_VALUE)
        gc->events.showBigCubeCollapsedWindow.Invoke(savedNumber);
    else
        gc->events.showCubeCollapsedWindow.Invoke(savedNumber);
}

void CollapseCubeController::CancelCubeShow() {
    CancelInvoke(&CollapseCubeController::ShowCubeCollapsed);
}

void CollapseCubeController::OnLevelChanged(int) {
    // A window still waiting from the level before is dropped, and its flag stays unset.
    CancelCubeShow();
}

// Leaves the achieved milestones alone, so they are not sent again, and does not save the record
// itself.
void CollapseCubeController::ResetController() {
    SetShow64(false);
    SetShow128(false);
    SetShow256(false);
}

bool CollapseCubeController::IsFirstDay() const {
    return AnalyticsController::IsFirstDay(_game.analyticsData);
}

void CollapseCubeController::ReportCube(int cubeNumber) {
    if (cubeNumber < BIG_CUBE_VALUE || cubeNumber > MAX_REPORTED_VALUE || !IsFirstDay()) return;
    AnalyticsData& data = _game.analyticsData;
    // Counts doublings from BIG_CUBE_VALUE: that value itself is index 0, twice as much is index
    // 1.
    const int i = GameController::IndexOfCubeNumber(cubeNumber, BIG_CUBE_VALUE);
    std::vector<bool>& achieved = data.achievedNumbers();
    // A stored array may be shorter than the numbers we report: it grows, and keeps what it held.
    if (static_cast<size_t>(i) >= achieved.size()) {
        engine::Log::Warning("CollapseCubeController: the analytics record holds " +
                             std::to_string(achieved.size()) + " merge milestones; extended to " +
                             std::to_string(AnalyticsData::ACHIEVED_NUMBERS_COUNT));
        achieved.resize(AnalyticsData::ACHIEVED_NUMBERS_COUNT, false);
    }
    if (achieved[i]) return;
    // Set before the call below, which writes the record; set later, the flag would miss that
    // save.
    achieved[i] = true;
    AnalyticsController::ReportMilestone(_game, "Progress_d0_" + std::to_string(cubeNumber));
}

}  // namespace game
