#pragma once

#include "engine/core/Core.h"

namespace game {

class GameController;
class MainMenuWindow;
class SettingsMainMenuWindow;
class UiController;

// What opens the menus, which nothing in the game asks for by itself: the main menu on
// showMainMenu (the HUD hidden until it closes), its settings on showSettingsInMainMenu, and
// the terms prompt at the start of a launch whose player has not accepted them yet. On the
// game controller's object, after the window manager, so both have started before it does.
class MenuFlow : public engine::Component {
public:
    engine::Handle<MainMenuWindow> mainMenu;
    engine::Handle<SettingsMainMenuWindow> menuSettings;
    GameController* game = nullptr;
    UiController* windows = nullptr;  // whose HUD canvas hides under the main menu

protected:
    void Start() override;

private:
    void ShowMainMenu();
    void ShowMenuSettings();
    void SetHudShown(bool shown);
};

}  // namespace game
