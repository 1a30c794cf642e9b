#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class BigCubeCollapsedWindow;
class CubeCollapsedWindow;
class ExitWindow;
class GetItemWindow;
class IngameUiController;
class LoseWindow;
class MainMenuWindow;
class PrivacyWindowController;
class RateUsWindow;
class SettingsMainMenuWindow;
class SettingsWindow;
struct GameContent;
struct UiBuilder;

// The layouts of the HUD and the windows: each builds its controls from the shared pieces of
// UiParts and returns the component that drives them.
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
