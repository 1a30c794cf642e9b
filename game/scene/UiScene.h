#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace game {

class GameController;
class ItemController;
class MenuFlow;
class SceneServices;
class UiController;
struct GameContent;

// The user interface of the game scene: the HUD canvas and the windows canvas with the lose
// window, the reward windows, the menus, the settings and the prompts, wired to the window
// manager, the menus' set-up and the scene's services. The shop goes on its own canvases.
// The reward windows take the cube colours and the confetti from the content. Each window and
// panel is handed the parts of the game it uses: the game controller or only its bus, the
// window manager, the boosters.
void BuildUserInterface(engine::Scene& scene, SceneServices& services, GameController& game,
                        UiController& ui, ItemController& items, MenuFlow& menus,
                        const GameContent& content);

}  // namespace game
