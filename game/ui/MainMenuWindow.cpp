/*
 * Turns the main menu's buttons and the back key into calls and events on the game and hooks of
 * the window manager.
 */
#include "game/ui/MainMenuWindow.h"

#include "game/gameplay/GameController.h"
#include "game/ui/UiController.h"

namespace game {

void MainMenuWindow::Awake() {
    // A null button is skipped, so a layout may leave one out.
    auto bind = [this](engine::Button* b, void (MainMenuWindow::*handler)()) {
        if (b) b->onClick.AddListener(this, [this, handler] { (this->*handler)(); });
    };
    bind(playButton.Get(), &MainMenuWindow::OnPlayClick);
    bind(settingsButton.Get(), &MainMenuWindow::OnSettingsClick);
    bind(highscroesButton.Get(), &MainMenuWindow::OnHighscoresClick);
}

void MainMenuWindow::OnBackPressed() {
    if (game) game->events.showExitWindow.Invoke(false);
}

void MainMenuWindow::OnPlayClick() {
    if (game) game->StartNewGame();
    // The tap that pressed play must not also fire the first cube.
    if (windows) windows->SupressInput();
    Close();
}

void MainMenuWindow::OnSettingsClick() {
    if (game) game->events.showSettingsInMainMenu.Invoke();
}

void MainMenuWindow::OnHighscoresClick() {
    // The leaderboard is an optional hook; when it is not set, the tap does nothing.
    if (windows && windows->hooks.showLeaderBoard) windows->hooks.showLeaderBoard();
}

void MainMenuWindow::Close() {
    // MenuFlow listens to this event to bring the HUD back.
    if (game) game->events.mainMenuClosed.Invoke();
    gameObject().SetActive(false);
}

}  // namespace game
