#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class ExitWindow;
class IngameUiController;
class LoseWindow;
class MainMenuWindow;
class MenuFlow;
class PrivacyWindowController;
class RateUsWindow;
class SceneServices;
class SettingsMainMenuWindow;
class SettingsWindow;
class UiController;
struct UiBuilder;

// The user interface of the game scene: the HUD canvas and the windows canvas with the lose
// window, the menus, the settings and the prompts, wired to the window manager, the menus'
// set-up and the scene's services. Later windows (milestones, the shop) go on the windows
// canvas and into the window manager's slots.
void BuildUserInterface(engine::Scene& scene, SceneServices& services, UiController& ui,
                        MenuFlow& menus);

// The HUD, on its own canvas.
IngameUiController& BuildHud(UiBuilder& b, engine::GameObject& canvas);
// The lose window, inactive, on the windows canvas.
LoseWindow& BuildLoseWindow(UiBuilder& b, engine::GameObject& canvas);
// The menus, the settings and the prompts, each inactive on the windows canvas.
SettingsWindow& BuildSettingsWindow(UiBuilder& b, engine::GameObject& canvas);
SettingsMainMenuWindow& BuildSettingsMainMenuWindow(UiBuilder& b, engine::GameObject& canvas);
MainMenuWindow& BuildMainMenuWindow(UiBuilder& b, engine::GameObject& canvas);
PrivacyWindowController& BuildPrivacyWindow(UiBuilder& b, engine::GameObject& canvas);
ExitWindow& BuildExitWindow(UiBuilder& b, engine::GameObject& canvas);
RateUsWindow& BuildRateUsWindow(UiBuilder& b, engine::GameObject& canvas);

}  // namespace game
