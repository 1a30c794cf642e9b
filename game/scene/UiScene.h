#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace game {

class MenuFlow;
class SceneServices;
class UiController;
struct GameContent;

// The user interface of the game scene: the HUD canvas and the windows canvas with the lose
// window, the reward windows, the menus, the settings and the prompts, wired to the window
// manager, the menus' set-up and the scene's services. The shop goes on its own canvases.
// The reward windows take the cube colours and the confetti from the content.
void BuildUserInterface(engine::Scene& scene, SceneServices& services, UiController& ui,
                        MenuFlow& menus, const GameContent& content);

}  // namespace game
