/*
 * Listens for the game's menu events, activates the matching window and hides the HUD under the
 * main menu.
 */
#include "game/ui/MenuFlow.h"

#include "engine/ui/Ui.h"
#include "game/gameplay/GameController.h"
#include "game/ui/MainMenuWindow.h"
#include "game/ui/SettingsMainMenuWindow.h"
#include "game/ui/UiController.h"

namespace game {

void MenuFlow::Start() {
    if (!game) return;
    game->events.showMainMenu.AddListener(this, [this] { ShowMainMenu(); });
    game->events.mainMenuClosed.AddListener(this, [this] { SetHudShown(true); });
    game->events.showSettingsInMainMenu.AddListener(this, [this] { ShowMenuSettings(); });
    if (!game->gameData.tosAccepted) game->events.showPrivacyWindow.Invoke();
}

void MenuFlow::ShowMainMenu() {
    MainMenuWindow* menu = mainMenu.Get();
    if (!menu) return;
    // Comes after the null check, so that a menu that is not there cannot leave the game without
    // its HUD.
    SetHudShown(false);
    menu->gameObject().SetActive(true);
    menu->OnShow({});
}

void MenuFlow::ShowMenuSettings() {
    SettingsMainMenuWindow* settings = menuSettings.Get();
    if (!settings) return;
    settings->gameObject().SetActive(true);
    settings->OnShow();
}

void MenuFlow::SetHudShown(bool shown) {
    // Switches the canvas rather than its objects, which stay active underneath.
    if (windows)
        if (engine::Canvas* hud = windows->_gameCanvas.Get()) hud->SetEnabled(shown);
}

}  // namespace game
