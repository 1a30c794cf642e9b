#include "game/ui/UiController.h"

#include "game/gameplay/GameController.h"

namespace game {

UiController* UiController::instance = nullptr;

UiController::UiController() {
    instance = this;
}

UiController::~UiController() {
    if (instance == this) instance = nullptr;
}

void UiController::Start() {
    if (!GameController::instance) return;
    GameController::instance->events.showLoseWindow.AddListener(
        this, [this](bool h) { OnShowLoseWindow(h); });
}

void UiController::OnShowLoseWindow(bool) {
    loseWindowShown = true;
    if (loseRestartDelay > 0) Invoke(&UiController::AutoRestart, loseRestartDelay);
}

void UiController::AutoRestart() {
    if (loseWindowShown) RestartFromLoseWindow();
}

void UiController::RestartFromLoseWindow() {
    if (!loseWindowShown || !GameController::instance) return;
    loseWindowShown = false;
    CancelInvoke(&UiController::AutoRestart);
    GameController::instance->events.restartGame.Invoke();
}

void UiController::ReviveFromLoseWindow() {
    if (!loseWindowShown || !GameController::instance) return;
    loseWindowShown = false;
    CancelInvoke(&UiController::AutoRestart);
    GameController::instance->events.reviveGame.Invoke();
}

}  // namespace game
