#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class BigCubeCollapsedWindow;
class CubeCollapsedWindow;
class ExitWindow;
class GetItemWindow;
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
struct GameContent;
struct UiBuilder;

// The user interface of the game scene: the HUD canvas and the windows canvas with the lose
// window, the reward windows, the menus, the settings and the prompts, wired to the window
// manager, the menus' set-up and the scene's services. The shop goes on its own canvases.
// The reward windows take the cube colours and the confetti from the content.
void BuildUserInterface(engine::Scene& scene, SceneServices& services, UiController& ui,
                        MenuFlow& menus, const GameContent& content);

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
// The milestone windows and the get-item window, each inactive on the windows canvas.
CubeCollapsedWindow& BuildCubeCollapsedWindow(UiBuilder& b, engine::GameObject& canvas,
                                              const GameContent& content);
BigCubeCollapsedWindow& BuildBigCubeCollapsedWindow(UiBuilder& b, engine::GameObject& canvas,
                                                    const GameContent& content);
GetItemWindow& BuildGetItemWindow(UiBuilder& b, engine::GameObject& canvas);

}  // namespace game
