/*
 * Passes each press in the main menu on to the game controller or to the leaderboard hook. Play is
 * the one press that also closes the menu; settings and the leaderboard leave it active beneath
 * them.
 */
#include "game/ui/MainMenuWindow.h"

#include "game/gameplay/GameController.h"
#include "game/ui/UiController.h"

namespace game {

void MainMenuWindow::Awake() {
    // One binder serves the three buttons: it captures the member pointer by value and skips a
    // button whose handle is empty.
    auto bind = [this](engine::Button* b, void (MainMenuWindow::*handler)()) {
        if (b) b->onClick.AddListener(this, [this, handler] { (this->*handler)(); });
    };
    bind(playButton.Get(), &MainMenuWindow::OnPlayClick);
    bind(settingsButton.Get(), &MainMenuWindow::OnSettingsClick);
    bind(highscroesButton.Get(), &MainMenuWindow::OnHighscoresClick);
}

void MainMenuWindow::OnBackPressed() {
    if (GameController::instance) GameController::instance->events.showExitWindow.Invoke(false);
}

void MainMenuWindow::OnPlayClick() {
    if (GameController::instance) GameController::instance->StartNewGame();
    // The tap that pressed play must not also fire the first cube.
    if (UiController::instance) UiController::instance->SupressInput();
    Close();
}

void MainMenuWindow::OnSettingsClick() {
    if (GameController::instance) GameController::instance->events.showSettingsInMainMenu.Invoke();
}

void MainMenuWindow::OnHighscoresClick() {
    if (UiController* ui = UiController::instance; ui && ui->hooks.showLeaderBoard)
        ui->hooks.showLeaderBoard();
}

void MainMenuWindow::Close() {
    // On the play path StartNewGame has already been called when this event goes out, and the menu
    // object is still active.
    if (GameController::instance) GameController::instance->events.mainMenuClosed.Invoke();
    gameObject().SetActive(false);
}

}  // namespace game
