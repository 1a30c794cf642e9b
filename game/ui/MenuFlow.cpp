#include "game/ui/MenuFlow.h"

#include "engine/ui/Ui.h"
#include "game/gameplay/GameController.h"
#include "game/ui/MainMenuWindow.h"
#include "game/ui/SettingsMainMenuWindow.h"
#include "game/ui/UiController.h"

namespace game {

void MenuFlow::Start() {
    GameController* gc = GameController::instance;
    if (!gc) return;
    gc->events.showMainMenu.AddListener(this, [this] { ShowMainMenu(); });
    gc->events.mainMenuClosed.AddListener(this, [this] { SetHudShown(true); });
    gc->events.showSettingsInMainMenu.AddListener(this, [this] { ShowMenuSettings(); });
    if (!gc->gameData.tosAccepted) gc->events.showPrivacyWindow.Invoke();
}

void MenuFlow::ShowMainMenu() {
    MainMenuWindow* menu = mainMenu.Get();
    if (!menu) return;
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
    if (UiController* ui = UiController::instance)
        if (engine::Canvas* hud = ui->_gameCanvas.Get()) hud->SetEnabled(shown);
}

}  // namespace game
