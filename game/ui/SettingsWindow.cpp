/*
 * Wires the buttons of the in-level settings window and carries out what they ask. Awake binds
 * each button that exists to a handler; restart and the way to the main menu both go through
 * CloseWindow first, so settingsWindowClosed is raised before the level restarts or the menu
 * shows.
 */
#include "game/ui/SettingsWindow.h"

#include "engine/platform/Platform.h"
#include "game/gameplay/GameController.h"
#include "game/integration/ABController.h"
#include "game/integration/IntegrationSubsystem.h"
#include "game/ui/PrivacyWindowController.h"

namespace game {

void SettingsWindow::Awake() {
    // A null button is skipped, so a layout may leave some of them out.
    auto bind = [this](engine::Button* b, void (SettingsWindow::*handler)()) {
        if (b) b->onClick.AddListener(this, [this, handler] { (this->*handler)(); });
    };
    bind(okButton.Get(), &SettingsWindow::OnOkButton);
    bind(closeButton.Get(), &SettingsWindow::OnOkButton);
    bind(restartButton.Get(), &SettingsWindow::OnRestartClick);
    bind(privacyPolicyButton.Get(), &SettingsWindow::OnPrivacyClick);
    bind(toMenuButton.Get(), &SettingsWindow::OnToMenuClick);
    bind(copyIdButton.Get(), &SettingsWindow::OnCopyInstallationId);
    switches.Bind(this, true);
}

void SettingsWindow::CloseWindow() {
    gameObject().SetActive(false);
    if (game) game->events.settingsWindowClosed.Invoke();
}

// The restart waits for no advertisement: the next level starts whether one shows or not.
void SettingsWindow::OnRestartClick() {
    CloseWindow();
    // The subsystem or its ads service may be missing; the restart below does not depend on them.
    if (IntegrationSubsystem* integration = IntegrationSubsystem::Instance;
        integration && integration->AdsService)
        integration->AdsService->ShowVideo(false, GameController::PL_INTER_RESTART_OPTIONS, nullptr,
                                           false);
    if (game) game->RestartLevel();
}

void SettingsWindow::OnPrivacyClick() {
    engine::Url::Open(PrivacyWindowController::TOS_URL);
}

void SettingsWindow::OnToMenuClick() {
    CloseWindow();
    // The window is already hidden here, so without a game controller only the menu step is
    // skipped.
    if (!game) return;
    game->events.showMainMenu.Invoke();
    game->ShowMainMenu();
}

void SettingsWindow::OnCopyInstallationId() {
    const ABController* ab = ABController::instance;
    engine::Clipboard::SetText(ab ? ab->installationId : std::string());
}

}  // namespace game
