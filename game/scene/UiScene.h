#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class IngameUiController;
class LoseWindow;
class SceneServices;
class UiController;
struct UiBuilder;

// The user interface of the game scene: the HUD canvas and the windows canvas with the lose
// window, wired to the window manager and the scene's services. Later windows (milestones,
// menus, settings, the shop) go on the windows canvas and into the window manager's slots.
void BuildUserInterface(engine::Scene& scene, SceneServices& services, UiController& ui);

// The HUD, on its own canvas.
IngameUiController& BuildHud(UiBuilder& b, engine::GameObject& canvas);
// The lose window, inactive, on the windows canvas.
LoseWindow& BuildLoseWindow(UiBuilder& b, engine::GameObject& canvas);

}  // namespace game
